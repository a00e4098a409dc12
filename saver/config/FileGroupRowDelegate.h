#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace orvia {

class FileGroupHeadings;

// Paints the file grid's cells; a group's heading row reads as one bold line across
// the whole row, however the columns are ordered and sized: each of its cells paints
// its own piece of that line.
class FileGroupRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Both must outlive the delegate.
    FileGroupRowDelegate(QTableView& grid, const FileGroupHeadings& headings, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTableView& grid_;
    const FileGroupHeadings& headings_;
};

}  // namespace orvia
