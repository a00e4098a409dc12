/*
 * Connects the display controller's model to the file grid and an optional thumbnail view. It
 * keeps which view shows, where it scrolls and how the grid's header sorts in step with the
 * controller. Attaching a grid builds the layout, header menu, heading delegate and group panel
 * around it, then applies the designed layout. Signals around a display mode change carry the
 * starting grouping across it, and signals around row removal save and restore the grid's top row.
 */
#include "saver/config/FileListViews.h"

#include "saver/config/FileGridHeaderMenu.h"
#include "saver/config/FileGridLayout.h"
#include "saver/config/FileGroupHeadings.h"
#include "saver/config/FileGroupPanel.h"
#include "saver/config/FileGroupRowDelegate.h"
#include "saver/config/TKThumbnailGrid.h"
#include "saver/library/TKFileDisplayController.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableView>

#include <utility>

namespace orvia {

FileListViews::FileListViews(TKFileDisplayController& controller, QObject* parent)
    : QObject(parent),
      controller_(controller),
      groupHeadings_(std::make_unique<FileGroupHeadings>(controller.model())) {
    connect(&controller_, &TKFileDisplayController::viewChanged, this, &FileListViews::showCurrentView);
    connect(&controller_, &TKFileDisplayController::BeforeFileDisplayModeChange, this,
            &FileListViews::noteStartingGroup);
    connect(&controller_, &TKFileDisplayController::AfterDisplayModeChange, this, &FileListViews::keepStartingGroup);
    connect(&controller_, &TKFileDisplayController::AfterDisplayModeChange, this, &FileListViews::scrollToFocus);
    connect(&controller_, &TKFileDisplayController::focusedKeyChanged, this, &FileListViews::scrollToFocus);
    connect(&controller_, &TKFileDisplayController::repaintRequested, this, &FileListViews::repaint);
    connect(&controller_.model(), &PlaylistModel::rowsAboutToGo, this, &FileListViews::keepTopRow);
    connect(&controller_, &TKFileDisplayController::focusAboutToBeRestored, this, &FileListViews::restoreTopRow);
}

// The panel lives in the grid's layout but works for these views.
FileListViews::~FileListViews() {
    delete groupPanel_;
}

// The old header's signals to this object are cut and the helpers built on the old grid are
// dropped, the header menu before the layout it refers to. A null grid leaves the views with no
// grid.
void FileListViews::setAttachedGrid(QTableView* grid) {
    if (grid_) {
        disconnect(grid_->horizontalHeader(), nullptr, this, nullptr);
    }
    grid_ = grid;
    delete groupPanel_;
    headerMenu_.reset();
    gridLayout_.reset();
    if (!grid) {
        return;
    }
    grid->setModel(&controller_.model());
    grid->setSelectionModel(&controller_.selectionModel());
    setGridLook(*grid);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &FileListViews::sortByHeader);
    connect(&controller_.model(), &QAbstractItemModel::modelReset, this, &FileListViews::showSortIndicator);
    gridLayout_ = std::make_unique<FileGridLayout>(*grid, controller_.model());
    headerMenu_ = std::make_unique<FileGridHeaderMenu>(*grid, controller_, *gridLayout_);
    groupRows_ = std::make_unique<FileGroupRowDelegate>(*grid, *groupHeadings_);
    grid->setItemDelegate(groupRows_.get());
    // The panel exists before the layout is applied, so the groupPanelShownChanged that apply()
    // emits reaches a panel to show or hide.
    placeGroupPanel(*grid);
    connect(gridLayout_.get(), &FileGridLayout::groupPanelShownChanged, this, &FileListViews::showCurrentView);
    gridLayout_->apply(FileGridLayout::Design());
}

FileGroupPanel* FileListViews::groupPanel() const {
    return groupPanel_;
}

void FileListViews::placeGroupPanel(QTableView& grid) {
    QWidget* holder = grid.parentWidget();
    // Only a box layout that holds the grid can take the panel; inserted at the grid's index, it
    // sits just before the grid.
    auto* layout = holder ? qobject_cast<QBoxLayout*>(holder->layout()) : nullptr;
    if (!layout || layout->indexOf(&grid) < 0) {
        return;
    }
    groupPanel_ = new FileGroupPanel(grid, controller_.model(), holder);
    // Hidden until showCurrentView finds the layout asks for it.
    groupPanel_->hide();
    layout->insertWidget(layout->indexOf(&grid), groupPanel_);
}

void FileListViews::setGridLook(QTableView& grid) {
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setShowGrid(false);
    grid.setWordWrap(false);
    grid.verticalHeader()->hide();
    // Rows keep a fixed height with the vertical header hidden; the icon column keeps a fixed
    // width.
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView& header = *grid.horizontalHeader();
    header.setSectionsMovable(true);
    header.setSectionsClickable(true);
    header.setSortIndicatorShown(true);
    header.setHighlightSections(false);
    header.setMinimumSectionSize(16);
    header.setSectionResizeMode(PlaylistModel::colIcon, QHeaderView::Fixed);
}

// A click on the sorted column turns its direction round; any other column sorts
// ascending. The icon column shows no text to sort by.
void FileListViews::sortByHeader(int column) {
    if (column == PlaylistModel::colIcon) {
        return;
    }
    PlaylistModel& model = controller_.model();
    // Example: sorted by column 3 ascending, a click on 3 sorts descending and another click
    // ascending again; a click on 5 sorts it ascending.
    const bool turnRound = column == model.sortColumn() && model.sortOrder() == Qt::AscendingOrder;
    model.sort(column, turnRound ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// The header shows the model's sort however it came about (a click, the "Sorting" menu,
// a switch to the unsorted favorites list).
void FileListViews::showSortIndicator() {
    if (!grid_) {
        return;
    }
    const PlaylistModel& model = controller_.model();
    QHeaderView& header = *grid_->horizontalHeader();
    // Blocking the header's signals keeps setting the indicator from reaching any handler of the
    // header's own signals.
    const QSignalBlocker quiet(header);
    header.setSortIndicator(model.sortColumn(), model.sortOrder());
}

// A change of view ends the grouping, but the list's first view is set as the window
// starts, after the stored layout grouped the rows: that grouping stays in the grid.
void FileListViews::noteStartingGroup() {
    // The grouping is noted only when the mode before the change is dmNone, the first view;
    // otherwise -1 means nothing is restored.
    const bool starting = controller_.FileDisplayMode() == TKFileDisplayController::dmNone;
    startingGroup_ = starting ? controller_.model().groupColumn() : -1;
}

void FileListViews::keepStartingGroup() {
    // Taken and reset in one step, so a noted group is restored after one mode change at most, and
    // never into a thumbnail view.
    const int group = std::exchange(startingGroup_, -1);
    if (group >= 0 && !thumbnailsShown()) {
        controller_.model().setGroupColumn(group);
    }
}

void FileListViews::setAttachedThumbnailGrid(QWidget* thumbnails) {
    thumbnails_ = thumbnails;
}

int FileListViews::KeyAtPoint(const QPoint& point) const {
    if (thumbnailsShown()) {
        const auto* thumbnails = qobject_cast<const TKThumbnailGrid*>(thumbnails_.data());
        return thumbnails ? thumbnails->KeyAtPoint(point) : -1;
    }
    if (!grid_) {
        return -1;
    }
    return controller_.RowKey(grid_->indexAt(point).row());
}

// Until a thumbnail view is attached, the thumbnail display modes show the files in the grid.
bool FileListViews::thumbnailsShown() const {
    return thumbnails_ && controller_.IsThumbnailView();
}

QWidget* FileListViews::ActiveView() const {
    if (thumbnailsShown()) {
        return thumbnails_;
    }
    return grid_;
}

void FileListViews::FocusActiveView() {
    if (QWidget* view = ActiveView()) {
        view->setFocus();
    }
}

void FileListViews::showCurrentView() {
    const bool thumbnails = thumbnailsShown();
    if (grid_) {
        grid_->setVisible(!thumbnails);
    }
    if (groupPanel_) {
        // The panel shows only with the grid, and only once a layout exists and asks for it.
        groupPanel_->setVisible(!thumbnails && gridLayout_ && gridLayout_->groupPanelShown());
    }
    if (thumbnails_) {
        thumbnails_->setVisible(thumbnails);
    }
}

void FileListViews::scrollToFocus() {
    if (grid_ && controller_.FocusedRow() >= 0) {
        // The grid scrolls to the selection model's current index, which it shares with the
        // controller.
        grid_->scrollTo(controller_.selectionModel().currentIndex());
    }
}

void FileListViews::repaint() {
    // The grid paints through its viewport, so that is what is updated; another active view
    // updates itself.
    if (grid_ && !thumbnailsShown()) {
        grid_->viewport()->update();
    } else if (QWidget* view = ActiveView()) {
        view->update();
    }
}

void FileListViews::keepTopRow() {
    // While the model is suspended, the row kept earlier is not overwritten.
    if (!controller_.model().isSuspended()) {
        keptTopRow_ = grid_ ? grid_->indexAt(QPoint(0, 0)).row() : -1;
    }
}

void FileListViews::restoreTopRow(bool scrollBack) {
    // The kept row is used only if it still exists after the removal, and is scrolled back to the
    // top where it was.
    if (grid_ && scrollBack && keptTopRow_ >= 0 && keptTopRow_ < controller_.model().rowCount()) {
        grid_->scrollTo(controller_.model().index(keptTopRow_, 0), QAbstractItemView::PositionAtTop);
    }
}

}  // namespace orvia
