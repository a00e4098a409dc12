#include "saver/config/FileListViews.h"

#include "saver/config/FileGridHeaderMenu.h"
#include "saver/config/FileGridLayout.h"
#include "saver/library/TKFileDisplayController.h"

#include <QHeaderView>
#include <QTableView>

namespace orvia {

FileListViews::FileListViews(TKFileDisplayController& controller, QObject* parent)
    : QObject(parent), controller_(controller) {
    connect(&controller_, &TKFileDisplayController::viewChanged, this, &FileListViews::showCurrentView);
    connect(&controller_, &TKFileDisplayController::AfterDisplayModeChange, this, &FileListViews::scrollToFocus);
    connect(&controller_, &TKFileDisplayController::focusedKeyChanged, this, &FileListViews::scrollToFocus);
    connect(&controller_, &TKFileDisplayController::repaintRequested, this, &FileListViews::repaint);
    connect(&controller_.model(), &PlaylistModel::rowsAboutToGo, this, &FileListViews::keepTopRow);
    connect(&controller_, &TKFileDisplayController::focusAboutToBeRestored, this, &FileListViews::restoreTopRow);
}

FileListViews::~FileListViews() = default;

void FileListViews::setAttachedGrid(QTableView* grid) {
    if (grid_) {
        disconnect(grid_->horizontalHeader(), nullptr, this, nullptr);
    }
    grid_ = grid;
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
    headerMenu_ = std::make_unique<FileGridHeaderMenu>(*grid, controller_);
    gridLayout_->apply(FileGridLayout::Design());
}

void FileListViews::setGridLook(QTableView& grid) {
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setShowGrid(false);
    grid.setWordWrap(false);
    grid.verticalHeader()->hide();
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
    const QSignalBlocker quiet(header);
    header.setSortIndicator(model.sortColumn(), model.sortOrder());
}

void FileListViews::setAttachedThumbnailGrid(QWidget* thumbnails) {
    thumbnails_ = thumbnails;
}

int FileListViews::KeyAtPoint(const QPoint& point) const {
    if (!grid_ || thumbnailsShown()) {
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
    if (thumbnails_) {
        thumbnails_->setVisible(thumbnails);
    }
}

void FileListViews::scrollToFocus() {
    if (grid_ && controller_.FocusedRow() >= 0) {
        grid_->scrollTo(controller_.selectionModel().currentIndex());
    }
}

void FileListViews::repaint() {
    if (grid_ && !thumbnailsShown()) {
        grid_->viewport()->update();
    } else if (QWidget* view = ActiveView()) {
        view->update();
    }
}

void FileListViews::keepTopRow() {
    if (!controller_.model().isSuspended()) {
        keptTopRow_ = grid_ ? grid_->indexAt(QPoint(0, 0)).row() : -1;
    }
}

void FileListViews::restoreTopRow(bool scrollBack) {
    if (grid_ && scrollBack && keptTopRow_ >= 0 && keptTopRow_ < controller_.model().rowCount()) {
        grid_->scrollTo(controller_.model().index(keptTopRow_, 0), QAbstractItemView::PositionAtTop);
    }
}

}  // namespace orvia
