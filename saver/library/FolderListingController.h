#pragma once

#include <QString>
#include <functional>

namespace orvia {

// When the folder source is listed again. The configuration window owns one and
// wires its actions; the decisions are made here, so that they can be tested
// without a window.
class FolderListingController {
public:
    // The reasons to list the folder that wait for a later moment; every listing
    // through UpdateGridDirectory clears them all.
    enum class Mark {
        RequestedInFavorites,  // a listing was asked for while the favorites list was the source
        CurrentFolderChanged,  // the folder of the current file changed under the program
        NewFolderBrowsed,      // "Browse..." chose another folder; listed when idle
    };

    struct Actions {
        // Whether the folder source (rather than a favorites list) is current.
        std::function<bool()> folderSourceIsCurrent;
        // Lists the folder into the folder table; `isNewFolder` tells where the focus goes.
        std::function<void(const QString& folder, bool isNewFolder)> setDirectory;
        // Shows the focused file.
        std::function<void()> showFocusedFile;
        // Refreshes the caption that names the source.
        std::function<void()> refreshSourceCaption;
    };

    explicit FolderListingController(Actions actions);

    // The text of the folder box; typing into it alone lists nothing.
    QString folderBoxText() const { return folderBoxText_; }
    void setFolderBoxText(const QString& text) { folderBoxText_ = text; }
    // The folder box text at the time of the last listing.
    QString lastListedFolder() const { return lastListedFolder_; }

    void setMark(Mark mark);
    bool hasMark(Mark mark) const;
    bool hasAnyMark() const { return marks_ != 0; }

    // In the folder source: clears the marks and, unless `onlyIfChanged` finds the
    // folder box unchanged since the last listing, lists the folder; with `loadFile`
    // the focused file is shown afterwards. Outside the folder source it only marks
    // that a listing was requested.
    void UpdateGridDirectory(bool onlyIfChanged, bool loadFile);

    // Puts `folder`, if given, into the folder box and lists it when it differs from
    // the last listed folder; `force` lists it in any case. Without a folder the
    // folder box is listed again.
    void SetDirTreePath(const QString& folder, bool force);

    // "Browse..." chose `folder`: it goes into the folder box, and when it differs
    // from the last listed folder it is listed at the next idle moment.
    void folderBrowsed(const QString& folder);

    // The application is idle. A browsed folder is listed once no dialog is open and
    // no listing is in progress.
    void idle(bool dialogOpen);

    // Whether choosing the folder source again needs a new listing: one was requested
    // meanwhile, or the folder table holds fewer than two rows.
    bool listingDueOnFolderSource(int folderTableRows) const;

private:
    static int bit(Mark mark) { return 1 << static_cast<int>(mark); }

    Actions actions_;
    QString folderBoxText_;
    QString lastListedFolder_;
    int marks_ = 0;
    bool listing_ = false;
};

}  // namespace orvia
