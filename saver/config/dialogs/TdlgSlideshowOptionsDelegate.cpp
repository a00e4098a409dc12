#include "saver/config/dialogs/TdlgSlideshowOptionsDelegate.h"

#include <QApplication>
#include <QPainter>

namespace orvia {

namespace {

constexpr int kHeaderTextLeft = 4;
constexpr int kHeaderPointSize = 9;
constexpr int kIconLeft = 2;
constexpr int kTextGapAfterIcon = 6;
constexpr int kTextInset = 4;

bool isHeader(const QModelIndex& index) {
    return index.data(TdlgSlideshowOptionsDelegate::kPositionRole).toInt() < 0;
}

}  // namespace

QSize TdlgSlideshowOptionsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
}

void TdlgSlideshowOptionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    painter->save();
    if (isHeader(index)) {
        paintHeader(painter, item);
    } else {
        paintEffect(painter, item);
    }
    painter->restore();
}

void TdlgSlideshowOptionsDelegate::paintHeader(QPainter* painter, const QStyleOptionViewItem& option) const {
    painter->fillRect(option.rect, option.palette.brush(QPalette::Button));
    QFont bold = option.font;
    bold.setBold(true);
    bold.setPointSize(kHeaderPointSize);
    painter->setFont(bold);
    painter->setPen(option.palette.color(QPalette::Shadow));
    painter->drawText(option.rect.adjusted(kHeaderTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, option.text);
}

void TdlgSlideshowOptionsDelegate::paintEffect(QPainter* painter, const QStyleOptionViewItem& option) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    const bool selected = enabled && option.state.testFlag(QStyle::State_Selected);
    if (enabled) {
        QStyleOptionViewItem panel = option;
        panel.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
    } else {
        painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Window));
    }

    // The check box sits where the style looks for clicks on it.
    QStyleOptionViewItem check = option;
    check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget);
    check.state &= ~QStyle::State_HasFocus;
    check.state |= option.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);

    QRect content = option.rect;
    content.setLeft(check.rect.right() + 1);
    int iconWidth = 0;
    if (!option.icon.isNull()) {
        const QPixmap icon = option.icon.pixmap(option.decorationSize, enabled ? QIcon::Normal : QIcon::Disabled);
        const QSize iconSize = icon.deviceIndependentSize().toSize();
        iconWidth = iconSize.width();
        painter->drawPixmap(content.left() + kIconLeft, content.top() + (content.height() - iconSize.height()) / 2,
                            icon);
    }
    const QRect textArea = content.adjusted(iconWidth + kTextGapAfterIcon, kTextInset, -kTextInset, -kTextInset);
    const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
    painter->setPen(enabled ? option.palette.color(textRole)
                            : option.palette.color(QPalette::Disabled, QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(option.text, Qt::ElideRight, textArea.width()));
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = content;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

}  // namespace orvia
