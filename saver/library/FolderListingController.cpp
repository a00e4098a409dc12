#include "saver/library/FolderListingController.h"

#include <utility>

namespace orvia {

FolderListingController::FolderListingController(Actions actions) : actions_(std::move(actions)) {}

void FolderListingController::setMark(Mark mark) {
    marks_ |= bit(mark);
}

bool FolderListingController::hasMark(Mark mark) const {
    return (marks_ & bit(mark)) != 0;
}

void FolderListingController::UpdateGridDirectory(bool onlyIfChanged, bool loadFile) {
    if (!actions_.folderSourceIsCurrent()) {
        setMark(Mark::RequestedInFavorites);
        return;
    }
    marks_ = 0;
    const bool folderChanged = folderBoxText_ != lastListedFolder_;
    if (onlyIfChanged && !folderChanged) {
        return;
    }
    // Recorded before listing, so that a failed listing still counts as done.
    lastListedFolder_ = folderBoxText_;
    listing_ = true;
    actions_.setDirectory(folderBoxText_, folderChanged);
    listing_ = false;
    if (loadFile) {
        actions_.showFocusedFile();
    }
}

void FolderListingController::SetDirTreePath(const QString& folder, bool force) {
    const bool folderGiven = !folder.isEmpty();
    if (folderGiven) {
        folderBoxText_ = folder;
    }
    actions_.refreshSourceCaption();
    UpdateGridDirectory(folderGiven && !force, true);
}

void FolderListingController::folderBrowsed(const QString& folder) {
    folderBoxText_ = folder;
    if (folder != lastListedFolder_) {
        setMark(Mark::NewFolderBrowsed);
    }
}

void FolderListingController::idle(bool dialogOpen) {
    if (dialogOpen || listing_ || !hasMark(Mark::NewFolderBrowsed)) {
        return;
    }
    UpdateGridDirectory(true, true);
}

bool FolderListingController::listingDueOnFolderSource(int folderTableRows) const {
    return hasMark(Mark::RequestedInFavorites) || folderTableRows < 2;
}

}  // namespace orvia
