#pragma once

#include "saver/library/BookmarkChooser.h"
#include "saver/library/FileRecords.h"
#include "saver/library/PlaylistFavoritesTable.h"
#include "saver/library/PlaylistFolderSink.h"
#include "saver/library/TFileRecord.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/settings/RunMode.h"

#include <functional>
#include <memory>

namespace orvia {

class DescriptionsStore;
class TIEFunctions;
class MediaFormats;
class TdmTempDB;
struct TSettings;

// The configuration window's source and file list: the display controller over the
// two playlist tables, the folder listing, the favorites lists and the descriptions.
class FileSource {
public:
    // Everything given must outlive the source. `interactive` tells whether questions
    // and warnings may be shown.
    FileSource(TSettings& settings, MediaFormats& formats, TdmTempDB& tables, const QString& dataFolder,
               std::function<bool()> interactive);
    ~FileSource();

    TKFileDisplayController& GridControl() { return grid_; }
    FileRecords& records() { return records_; }
    BookmarkChooser& bookmarks() { return bookmarks_; }
    // Null when the descriptions file could not be had.
    DescriptionsStore* descriptions() { return descriptions_.get(); }

    // Opens "descrip.dat" in the data folder, creating it when missing; pictures
    // without a description show their embedded caption, read by `images`.
    void openDescriptions(TIEFunctions& images);

    // The start of a run or of the configuration: the favorites list to begin with,
    // the source of the setting Mode with its table filled, the first row, and in a
    // screen-saver run played in order the row to resume from (`resumePosition`,
    // the stored FilePosition).
    void selectStartingSource(int resumePosition, RunMode runMode);
    // Lists the source folder into the folder table. The focus stays on its row when
    // the folder was listed before, and goes to the first row of a new folder.
    void listFolder();
    // Watches the folder listings: told the number of files listed so far after each
    // file, and when a listing has ended.
    class ListingWatcher {
    public:
        virtual ~ListingWatcher() = default;
        // False stops the listing; the rows listed until then stay.
        virtual bool filesListed(int count) = 0;
        virtual void listingEnded() = 0;
    };
    // `watcher` (null: none) must outlive its use here.
    void setListingWatcher(ListingWatcher* watcher) { listingWatcher_ = watcher; }

    // The file selected in the configuration window, or shown during a run.
    const TFileRecord& currentFile() const { return currentFile_; }
    TFileRecord& currentFile() { return currentFile_; }
    // Makes `fullName` (empty: the focused row) the current file. A sound, video or
    // document that is still the focused row stays current, so it keeps playing. A
    // name not in the table is looked for again after listing the folder anew. False
    // when the file is not in the table or cannot be focused.
    bool SetCurrentFile(const QString& fullName);
    // The current file got a new name (from the file viewer): the record follows, and
    // the folder table's row too when the file stayed in the listed folder; otherwise
    // the folder is listed anew when the next dialog closes.
    void UpdateCurrentFilename(const QString& newFullName, bool forceRefresh);
    void clearcurrentfile();
    // The folder table waits to be listed anew.
    bool folderRefreshPending() const { return folderRefreshPending_; }

private:
    class ImageCaptions;

    void SetDirectory(const QString& folder, bool isNewFolder);

    TSettings& settings_;
    MediaFormats& formats_;
    TdmTempDB& tables_;
    QString dataFolder_;
    std::function<bool()> interactive_;
    TKFileDisplayController grid_;
    FileRecords records_;
    PlaylistFavoritesTable favoritesTable_;
    PlaylistFolderSink folderSink_;
    BookmarkChooser bookmarks_;
    TFileRecord currentFile_;
    bool folderRefreshPending_ = false;
    QString lastListedFolder_;
    ListingWatcher* listingWatcher_ = nullptr;
    std::unique_ptr<ImageCaptions> captions_;
    std::unique_ptr<DescriptionsStore> descriptions_;
};

}  // namespace orvia
