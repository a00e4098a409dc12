/*
 * Carries the file grid's column layout between a stored GridLayout and the live QTableView and
 * PlaylistModel. apply() moves, sizes, hides and shows header sections, then sets the model's
 * grouping and sort, and keeps the layout in applied_. capture() starts from that copy, so
 * settings it does not read from the grid are written back as they came. Showing columns report
 * the header's sizes; hidden ones report widths_, which apply() and every header resize fill.
 */
#include "saver/config/FileGridLayout.h"

#include "saver/library/PlaylistModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace orvia {

namespace {

// The stored sort: 0 none, 1 descending, 2 ascending.
constexpr int kNotSorted = 0;
constexpr int kDescending = 1;
constexpr int kAscending = 2;

// One column as designed; Design() stores its column number as its index, so the designed order is
// the model's own column order.
struct DesignColumn {
    int column;
    bool visible;
    int width;
};

constexpr DesignColumn kDesign[] = {
    {PlaylistModel::colIcon, true, 20},          {PlaylistModel::colFileID, false, 64},
    {PlaylistModel::colFilename, true, 90},      {PlaylistModel::colPath, false, 100},
    {PlaylistModel::colPathID, false, 64},       {PlaylistModel::colFileSize, true, 70},
    {PlaylistModel::colZMTFileType, false, 70},  {PlaylistModel::colFileType, true, 70},
    {PlaylistModel::colFileDate, true, 70},      {PlaylistModel::colAttributes, false, 50},
    {PlaylistModel::colDescription, false, 120}, {PlaylistModel::colStorageMethod, false, 60},
    {PlaylistModel::colDimensions, true, 75},
};

}  // namespace

// applied_ starts as the design so that capture() before any apply() still has the non-column
// settings. The resize connection lasts as long as this object, so widths_ follows every drag of a
// header grip.
FileGridLayout::FileGridLayout(QTableView& grid, PlaylistModel& model, QObject* parent)
    : QObject(parent), grid_(grid), model_(model), applied_(Design()) {
    connect(grid_.horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { rememberWidth(column, width); });
}

GridLayout FileGridLayout::Design() {
    GridLayout layout;
    for (const DesignColumn& design : kDesign) {
        GridColumnLayout column;
        column.name = PlaylistModel::columnName(design.column);
        column.visible = design.visible;
        column.index = design.column;
        column.width = design.width;
        column.sorted = design.column == PlaylistModel::colFilename ? kAscending : kNotSorted;
        layout.columns.append(column);
    }
    return layout;
}

// Only a positive width is kept, so a report of zero leaves the column's last shown width in
// place.
void FileGridLayout::rememberWidth(int column, int width) {
    if (width > 0) {
        widths_.insert(column, width);
    }
}

void FileGridLayout::apply(const GridLayout& layout) {
    applied_ = layout;
    QHeaderView& header = *grid_.horizontalHeader();
    // Placing columns in ascending index order lets each move leave the earlier ones alone, since
    // moving a section to position i only shifts sections at i or beyond. With stored indexes 2,
    // 0, 1 the columns go to 0, then 1, then 2.
    QList<GridColumnLayout> byIndex = layout.columns;
    std::stable_sort(byIndex.begin(), byIndex.end(),
                     [](const GridColumnLayout& a, const GridColumnLayout& b) { return a.index < b.index; });
    // The rows group by one column: the one of the first grouping level stored.
    int groupColumn = -1;
    int groupLevel = -1;
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    for (const GridColumnLayout& stored : byIndex) {
        const int column = PlaylistModel::columnOfName(stored.name);
        if (column < 0) {
            continue;
        }
        // An index out of range goes to the nearest end: with 13 sections, 20 becomes 12 and -3
        // becomes 0.
        const int position = std::clamp(stored.index, 0, header.count() - 1);
        header.moveSection(header.visualIndex(column), position);
        if (stored.width > 0) {
            header.resizeSection(column, stored.width);
            widths_.insert(column, stored.width);
        }
        header.setSectionHidden(column, !stored.visible);
        // The lowest groupIndex at or above 0 wins: with levels 2 and 1 stored, the column at
        // level 1 groups the rows.
        if (stored.groupIndex >= 0 && (groupLevel < 0 || stored.groupIndex < groupLevel)) {
            groupColumn = column;
            groupLevel = stored.groupIndex;
        }
        // When several columns are stored sorted, the last in index order decides; sortColumn
        // stays -1 when none is.
        if (stored.sorted == kAscending || stored.sorted == kDescending) {
            sortColumn = column;
            order = stored.sorted == kAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
        }
    }
    header.setStretchLastSection(layout.autoWidth);
    model_.setGroupColumn(groupColumn);
    model_.sort(sortColumn, order);
    // Emitted even when the panel's state is unchanged, so listeners follow the applied layout.
    emit groupPanelShownChanged(layout.showGroupPanel);
}

void FileGridLayout::setGroupPanelShown(bool shown) {
    if (shown != applied_.showGroupPanel) {
        applied_.showGroupPanel = shown;
        emit groupPanelShownChanged(shown);
    }
}

GridLayout FileGridLayout::capture(int sortColumn, Qt::SortOrder order) const {
    const QHeaderView& header = *grid_.horizontalHeader();
    GridLayout layout = applied_;
    layout.columns.clear();
    for (int column = 0; column < PlaylistModel::ColumnCount; ++column) {
        GridColumnLayout stored;
        stored.name = PlaylistModel::columnName(column);
        stored.visible = !header.isSectionHidden(column);
        stored.index = header.visualIndex(column);
        stored.groupIndex = model_.groupColumn() == column ? 0 : -1;
        stored.width = stored.visible ? header.sectionSize(column) : widths_.value(column, header.defaultSectionSize());
        if (column == sortColumn) {
            stored.sorted = order == Qt::AscendingOrder ? kAscending : kDescending;
        }
        layout.columns.append(stored);
    }
    return layout;
}

}  // namespace orvia
