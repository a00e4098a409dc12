#pragma once

#include "saver/library/FileExtension.h"

#include <QHash>
#include <QString>
#include <functional>

namespace orvia {

class FolderListingSink;
struct FoundFile;

// Lists the files of a folder, optionally with its sub-folders, into a sink in
// search order: within a folder the order the system returns the entries, each
// sub-folder's files inserted where the sub-folder was met.
//
// A folder with more than 1000 entries switches the sub-folders off: the first
// sub-folder met after its 1000th entry (".", ".." counted) ends the reading of that
// folder, and no sub-folder anywhere is entered for the rest of the listing. This
// keeps a listing of a whole disk from taking forever.
class FolderListing {
public:
    static constexpr int kEntriesBeforeSubFoldersOff = 1000;

    // Turns a folder as the user gave it into a usable path (drive substitution).
    using PathFixer = std::function<QString(const QString& folder)>;
    // Told the number of files listed so far, after each file; false stops the
    // listing, which keeps what it listed until then.
    using Progress = std::function<bool(int filesListed)>;

    // `warnUser`: whether an inaccessible folder is reported in a message box; it
    // is logged in any case. The sink must outlive the listing.
    explicit FolderListing(FolderListingSink& sink, PathFixer fixPath = {}, bool warnUser = true);

    // Empties the sink, then lists `folder` unless it is empty. `wildcard` is an
    // extension list such as "*.jpg;*.png;" ("*.*" lets every name through).
    void list(const QString& folder, const QString& wildcard, bool includeSubFolders);
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    // The last listing was stopped by its progress callback.
    bool cancelled() const { return cancelled_; }

    // "<folder> is not accessible!" and why, as the user is told.
    static QString inaccessibleFolderMessage(const QString& folder);

private:
    // What the listing knows about one extension as written on disk.
    struct ListedExtension {
        FileExtension extension;
        bool passesWildcard = false;
    };

    QString normalisedFolder(const QString& folder) const;
    void listFolder(const QString& folder);
    void offer(FoundFile& entry);
    void reportInaccessible(const QString& folder, const QString& reason) const;

    FolderListingSink& sink_;
    PathFixer fixPath_;
    bool warnUser_;
    QString wildcard_;
    QHash<QString, ListedExtension> extensions_;
    bool subFolders_ = false;
    Progress progress_;
    int filesListed_ = 0;
    bool cancelled_ = false;
};

}  // namespace orvia
