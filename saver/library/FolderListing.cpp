#include "saver/library/FolderListing.h"

#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "saver/library/FolderListingSink.h"
#include "saver/library/FoundFileReader.h"
#include "saver/library/LibraryLog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace orvia {

namespace {

// The hourglass while a listing runs, where there is a screen to show it on.
class WaitCursor {
public:
    WaitCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (shown_) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    ~WaitCursor() {
        if (shown_) {
            QGuiApplication::restoreOverrideCursor();
        }
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

bool isFolderToEnter(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

FolderListing::FolderListing(FolderListingSink& sink, PathFixer fixPath, bool warnUser)
    : sink_(sink), fixPath_(std::move(fixPath)), warnUser_(warnUser) {}

void FolderListing::list(const QString& folder, const QString& wildcard, bool includeSubFolders) {
    sink_.clear();
    if (folder.trimmed().isEmpty()) {
        return;
    }
    wildcard_ = wildcard;
    extensions_.clear();
    subFolders_ = includeSubFolders;
    filesListed_ = 0;
    cancelled_ = false;
    {
        const WaitCursor hourglass;
        listFolder(normalisedFolder(folder));
    }
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

QString FolderListing::inaccessibleFolderMessage(const QString& folder) {
    return QStringLiteral("%1 is not accessible!\n\nThis folder was moved or removed.").arg(folder);
}

QString FolderListing::normalisedFolder(const QString& folder) const {
    const QString normalised = IncludeSlash(folder);
    return fixPath_ ? fixPath_(normalised) : normalised;
}

void FolderListing::listFolder(const QString& folder) {
    FoundFileReader reader(folder);
    if (!reader.isOpen()) {
        reportInaccessible(folder, reader.openError());
        return;
    }
    FoundFile entry;
    int entriesRead = 0;
    while (!cancelled_ && reader.next(entry)) {
        ++entriesRead;
        if (!entry.is(FileAttribute::Directory)) {
            offer(entry);
            continue;
        }
        if (!subFolders_) {
            continue;
        }
        if (entriesRead > kEntriesBeforeSubFoldersOff) {
            qCInfo(lcListing) << folder << "has too many entries: sub-folders are left out";
            subFolders_ = false;
            return;
        }
        // A link to a folder may lead back up the tree, so links are not followed.
        if (isFolderToEnter(entry.name) && !reader.lastWasLink()) {
            listFolder(folder + entry.name + u'/');
        }
    }
}

// The extension decides whether the wildcard lets a name through and is carried on to
// the row, and a folder of photos has few of them: each is worked out once per listing,
// and the entries sharing it share its text.
void FolderListing::offer(FoundFile& entry) {
    const QString asWritten = ExtensionWithoutDot(entry.name);
    auto known = extensions_.constFind(asWritten);
    if (known == extensions_.cend()) {
        const FileExtension extension = FileExtension::of(entry.name);
        known = extensions_.insert(asWritten, {extension, UpperExtensionInList(extension.text, wildcard_)});
    }
    if (known->passesWildcard) {
        entry.extension = known->extension;
        sink_.addFoundFile(entry);
        ++filesListed_;
        cancelled_ = progress_ && !progress_(filesListed_);
    }
}

void FolderListing::reportInaccessible(const QString& folder, const QString& reason) const {
    qCWarning(lcListing) << "Cannot list" << folder << ":" << reason;
    if (warnUser_) {
        ShowMessage(MessageIcon::Warning, inaccessibleFolderMessage(folder));
    }
}

}  // namespace orvia
