#include "launcher/TrayMenuStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace orvia {

namespace {

const QStyleOptionMenuItem* TextItem(const QStyleOption* option) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return item && item->menuItemType != QStyleOptionMenuItem::Separator ? item : nullptr;
}

}  // namespace

// Fusion draws the same on every desktop, so the side bar always fits the items.
TrayMenuStyle::TrayMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TrayMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const QStyleOptionMenuItem* item = element == CE_MenuItem ? TextItem(option) : nullptr;
    if (!item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool selected = item->state & State_Selected;
    QRect area = item->rect;
    area.setLeft(kItemLeft);
    painter->fillRect(area, item->palette.color(selected ? QPalette::Highlight : QPalette::Window));
    painter->setPen(item->palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    painter->setFont(item->font);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, item->text);
}

QSize TrayMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
    const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    const QStyleOptionMenuItem* item = type == CT_MenuItem ? TextItem(option) : nullptr;
    if (!item) {
        return base;
    }
    return {kItemLeft + QFontMetrics(item->font).horizontalAdvance(item->text) + kItemRight, base.height()};
}

}  // namespace orvia
