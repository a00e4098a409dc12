/*
 * Keeps the configuration window's file list and current file in step with the playlist tables.
 * The constructor hands the display controller's path fixing to both the bookmarks and the table
 * store, so folder names are corrected the same way in each. selectStartingSource loads the
 * bookmark history, lists the folder in Mode 3, sets the mode and places the focus. SetCurrentFile
 * then fills the current record from the focused row. UpdateCurrentFilename either renames the
 * folder table's row in place or marks the folder for a fresh listing, which listFolder clears.
 */
#include "saver/run/FileSource.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/library/EmbeddedCaptionSource.h"
#include "saver/library/FileFilters.h"
#include "saver/library/FolderListing.h"
#include "saver/library/MediaFormats.h"
#include "saver/library/TdmTempDB.h"
#include "saver/settings/TSettings.h"

namespace orvia {

namespace {

// A stored FilePosition is the index of the last shown row plus one; only these
// positions move the start row.
bool IsResumePosition(int position) {
    // Zero and negative values never resume; the range is open at both ends, so 1 and 999 pass but
    // 1000 does not.
    return position > 0 && position < 1000;
}

// Compared with SlideshowDirection: a random order never resumes from a stored row.
constexpr int kRandomOrder = 2;

// Files that play on: a new look at the same row must not restart them.
bool KeepsPlaying(TMediaKind kind) {
    return kind == mkSound || kind == mkVideo || kind == mkCommonWindows;
}

}  // namespace

// The caption embedded in a picture, for files without a description of their own.
class FileSource::ImageCaptions final : public EmbeddedCaptionSource {
public:
    explicit ImageCaptions(TIEFunctions& images) : images_(images) {}
    QString iptcCaption(const QString& fullName) override { return images_.GetIPTCCaption(fullName); }

private:
    TIEFunctions& images_;
};

FileSource::FileSource(TSettings& settings, MediaFormats& formats, TdmTempDB& tables, const QString& dataFolder,
                       std::function<bool()> interactive)
    : settings_(settings),
      formats_(formats),
      tables_(tables),
      dataFolder_(dataFolder),
      interactive_(std::move(interactive)),
      records_(settings, formats, tables, grid_),
      favoritesTable_(tables),
      folderSink_(tables),
      bookmarks_(favoritesTable_, settings, dataFolder,
                 FavoritesEnvironment{{},
                                      interactive_,
                                      [this](const QString& name) { return formats_.checkformatsupported(name); },
                                      [this](const QString& folder) { return grid_.FixPath(folder, false); },
                                      IsRemovableDrive}) {
    // Uses FixPath with false, like the bookmarks, whereas the folder listing passes true.
    tables_.setPathFixer([this](const QString& folder) { return grid_.FixPath(folder, false); });
}

FileSource::~FileSource() = default;

void FileSource::openDescriptions(TIEFunctions& images) {
    // Declared before descriptions_, so the store is destroyed before the captions object it
    // points to.
    captions_ = std::make_unique<ImageCaptions>(images);
    descriptions_ = std::make_unique<DescriptionsStore>(dataFolder_, captions_.get());
}

void FileSource::listFolder() {
    const bool isNewFolder = settings_.LastDir != lastListedFolder_;
    // Recorded first, so that a listing that fails still counts as done.
    lastListedFolder_ = settings_.LastDir;
    folderRefreshPending_ = false;
    SetDirectory(settings_.LastDir, isNewFolder);
}

void FileSource::SetDirectory(const QString& folder, bool isNewFolder) {
    // interactive_ is asked once per listing, when the listing object is made.
    FolderListing listing(
        folderSink_, [this](const QString& path) { return grid_.FixPath(path, true); }, interactive_());
    if (listingWatcher_) {
        // The watcher pointer is copied, so a watcher set later does not reach this listing.
        listing.setProgress([watcher = listingWatcher_](int count) { return watcher->filesListed(count); });
    }
    // True for the same folder as last time, so the focus can stay on its row; the listing itself
    // runs inside ReplaceRows.
    grid_.ReplaceRows(!isNewFolder,
                      [&] { listing.list(folder, GetCurrentFilter(settings_.formats), settings_.SubFolders); });
    if (listingWatcher_) {
        // Told after the rows are replaced, also when filesListed stopped the listing early.
        listingWatcher_->listingEnded();
    }
}

void FileSource::selectStartingSource(int resumePosition, RunMode runMode) {
    bookmarks_.LoadBookmarkHistory();
    // In Mode 3 the folder table is filled before the mode is set.
    if (settings_.Mode == 3) {
        listFolder();
    }
    records_.SetMode(settings_.Mode);
    // Always starts at the first row; a stored 5 with ordered play outside the configuration then
    // moves to index 5, the row after the last one shown.
    grid_.FirstRow();
    if (IsResumePosition(resumePosition) && runMode != RunMode::Configure &&
        settings_.SlideshowDirection != kRandomOrder) {
        grid_.GotoIndex(resumePosition);
    }
}

bool FileSource::SetCurrentFile(const QString& fullName) {
    // Returns before clearing, so a playing sound, video or window-kind file keeps its record
    // untouched.
    if (fullName.isEmpty() && KeepsPlaying(currentFile_.Kind) && currentFile_.ItemNo == grid_.FocusedKey()) {
        return true;
    }
    // Cleared before the lookup, so a failed lookup leaves no current file.
    clearcurrentfile();
    if (!fullName.isEmpty()) {
        int key = tables_.FindFileKey(fullName);
        // The folder is relisted at most once; a name still missing afterwards fails.
        if (key < 0 && settings_.Mode == 3) {
            listFolder();
            key = tables_.FindFileKey(fullName);
        }
        if (key < 0 || !grid_.FocusKey(key)) {
            return false;
        }
    }
    // With an empty name the focused row is used as it stands.
    records_.SetFileRecordByNode(currentFile_, grid_.FocusedRow());
    return true;
}

void FileSource::UpdateCurrentFilename(const QString& newFullName, bool forceRefresh) {
    const QString folder = FolderOfFile(newFullName);
    currentFile_.FullName = newFullName;
    currentFile_.Filename = NameOfFile(newFullName);
    currentFile_.Extension = FileExtension::of(newFullName);
    currentFile_.Path = IncludeSlash(folder);
    currentFile_.PathID = -1;
    // In Mode 4 with an empty memMode3, no row is renamed and no refresh is marked; only the
    // record changes.
    if (tables_.memMode3.isEmpty() && settings_.Mode == 4) {
        return;
    }
    const bool sameFolder = ExcludeSlash(folder).compare(ExcludeSlash(settings_.LastDir), Qt::CaseInsensitive) == 0;
    if (sameFolder && !forceRefresh) {
        tables_.RenameRow(3, currentFile_.ItemNo, QString(), currentFile_.Filename);
    } else {
        // A file moved to another folder, or a forced refresh, defers relisting; listFolder clears
        // the flag.
        folderRefreshPending_ = true;
    }
}

void FileSource::clearcurrentfile() {
    currentFile_.clear();
}

}  // namespace orvia
