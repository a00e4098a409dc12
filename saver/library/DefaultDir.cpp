#include "saver/library/DefaultDir.h"

#include "common/PathRoutines.h"
#include "common/WildcardMatch.h"
#include "platform/DialogService.h"
#include "platform/UserFolders.h"
#include "saver/library/FoundFileReader.h"
#include "saver/library/LibraryLog.h"

#include <QFileInfo>

namespace orvia {

namespace {

bool isPhotoName(const QString& name) {
    return MatchesWildcard(name, u"*.jp*");
}

// A missing or unreadable folder holds no photo.
bool holdsPhoto(const QString& folder) {
    if (folder.isEmpty()) {
        return false;
    }
    FoundFileReader reader(folder);
    FoundFile entry;
    while (reader.next(entry)) {
        if (!entry.is(FileAttribute::Directory) && isPhotoName(entry.name)) {
            return true;
        }
    }
    return false;
}

// The first immediate sub-folder of `folder` that holds a photo; empty when none
// does or the folder cannot be read. A folder that is not there has no sub-folders:
// a new user without a pictures folder is not told of an error.
QString subFolderWithPhoto(const QString& folder, bool informUser) {
    if (!QFileInfo::exists(ExcludeSlash(folder))) {
        return {};
    }
    FoundFileReader reader(folder);
    if (!reader.isOpen()) {
        qCWarning(lcDefaultDir) << "Cannot read" << folder << ":" << reader.openError();
        if (informUser) {
            ShowMessage(MessageIcon::Information, QStringLiteral("Unable to change to the directory, %1.").arg(folder));
        }
        return {};
    }
    FoundFile entry;
    while (reader.next(entry)) {
        if (!entry.is(FileAttribute::Directory) || entry.name == QLatin1String(".") ||
            entry.name == QLatin1String("..")) {
            continue;
        }
        const QString subFolder = folder + entry.name + u'/';
        if (holdsPhoto(subFolder)) {
            return subFolder;
        }
    }
    return {};
}

QString picturesFolderWithPhoto(const QString& pictures, bool informUser) {
    if (pictures.isEmpty()) {
        return {};
    }
    return holdsPhoto(pictures) ? pictures : subFolderWithPhoto(pictures, informUser);
}

}  // namespace

DefaultDirFolders DefaultDirFolders::ofThisSystem(const QString& programFolder) {
    return {UserFolders::Pictures(),
            {QStringLiteral("/usr/share/backgrounds/"), QStringLiteral("/usr/share/wallpapers/"),
             programFolder + QStringLiteral("Samples/")},
            UserFolders::Documents()};
}

QString getDefaultDir(const DefaultDirFolders& folders, bool informUser) {
    const QString fromPictures = picturesFolderWithPhoto(folders.pictures, informUser);
    if (!fromPictures.isEmpty()) {
        return fromPictures;
    }
    for (const QString& folder : folders.wallpapers) {
        if (holdsPhoto(folder)) {
            return folder;
        }
    }
    return holdsPhoto(folders.documents) ? folders.documents : QString();
}

}  // namespace orvia
