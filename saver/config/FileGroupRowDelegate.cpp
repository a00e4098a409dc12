/*
 * Paints file rows as usual and turns each group heading row into one bold line whose text comes
 * from FileGroupHeadings. Every cell of that row clips to its own rectangle and draws the same
 * full-width line, so the pieces join whatever the column order.
 */
#include "saver/config/FileGroupRowDelegate.h"

#include "saver/config/FileGroupHeadings.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace orvia {

namespace {

constexpr int kHeadingIndent = 4;

}  // namespace

FileGroupRowDelegate::FileGroupRowDelegate(QTableView& grid, const FileGroupHeadings& headings, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid), headings_(headings) {}

void FileGroupRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QString heading = headings_.text(index.row());
    if (heading.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    // Saving lets the clip, font and pen be undone before the next cell paints.
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.button());
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(selected ? palette.highlightedText().color() : palette.buttonText().color());
    // The line starts where the first column starts, scrolled with the grid.
    const QRect line(-grid_.horizontalHeader()->offset() + kHeadingIndent, option.rect.top(),
                     grid_.horizontalHeader()->length(), option.rect.height());
    // Example: with the header scrolled by 30 the line starts at -26, four pixels right of the
    // first column's scrolled-off start.
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, heading);
    painter->restore();
}

}  // namespace orvia
