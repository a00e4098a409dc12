#pragma once

#include <QStyledItemDelegate>

namespace orvia {

// Draws the transition list of the Slideshow Options dialog: a group header in bold on
// a filled band, an effect as its check box, its transition icon and its name.
class TdlgSlideshowOptionsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Every item is this high, so that the icons fit.
    static constexpr int kItemHeight = 36;
    // The effect's position in a stored selection; -1 marks a header.
    static constexpr int kPositionRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintHeader(QPainter* painter, const QStyleOptionViewItem& option) const;
    void paintEffect(QPainter* painter, const QStyleOptionViewItem& option) const;
};

}  // namespace orvia
