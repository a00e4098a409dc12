#include "saver/config/FileListViews.h"

#include "saver/library/TKFileDisplayController.h"

#include <QAbstractItemView>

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

void FileListViews::setAttachedGrid(QAbstractItemView* grid) {
    grid_ = grid;
    if (grid) {
        grid->setModel(&controller_.model());
        grid->setSelectionModel(&controller_.selectionModel());
    }
}

void FileListViews::setAttachedThumbnailGrid(QWidget* thumbnails) {
    thumbnails_ = thumbnails;
}

int FileListViews::KeyAtPoint(const QPoint& point) const {
    if (!grid_ || controller_.IsThumbnailView()) {
        return -1;
    }
    return controller_.RowKey(grid_->indexAt(point).row());
}

QWidget* FileListViews::ActiveView() const {
    if (controller_.IsThumbnailView()) {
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
    const bool thumbnails = controller_.IsThumbnailView();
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
    if (grid_ && !controller_.IsThumbnailView()) {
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
