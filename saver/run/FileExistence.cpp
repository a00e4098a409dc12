#include "saver/run/FileExistence.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "saver/library/TFileRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace orvia {

namespace {

// "E:\Photos\a.jpg" or "e:/a.jpg": a path written for a Windows drive letter.
bool hasDriveLetter(const QString& path) {
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

bool isOnRemovableMedium(DriveType type) {
    return type == DriveType::Removable || type == DriveType::CDRom || type == DriveType::NoRootDir;
}

// The deepest folder of `path` that exists; "/" at the latest.
QString nearestExistingFolder(const QString& path) {
    QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    while (!QFileInfo(folder).isDir() && folder != "/") {
        folder = QFileInfo(folder).path();
    }
    return folder;
}

QString insertMessage(const QString& fileName, const QString& driveWord, const QString& drive) {
    return "The file, " + fileName + ", is located on a " + driveWord + ".  Please insert the " + driveWord +
           " into your " + drive + " drive and select the file again.";
}

// The drive as the insert message names it: the upper-case letter of a Windows-style
// path ("E:\\..."), else the mount point that holds the path's nearest existing folder;
// when the medium is not there (NoRootDir), that folder itself, where it would be mounted.
QString driveNameOf(const QString& fullName, DriveType type) {
    if (hasDriveLetter(fullName)) {
        return fullName.left(1).toUpper();
    }
    const QString folder = nearestExistingFolder(fullName);
    if (type == DriveType::NoRootDir) {
        return folder;
    }
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.rootPath() : folder;
}

}  // namespace

QString DriveWord(DriveType type) {
    switch (type) {
    case DriveType::Removable: return QStringLiteral("disk");
    case DriveType::Fixed: return QStringLiteral("hard disk");
    case DriveType::Remote: return QStringLiteral("network drive");
    case DriveType::CDRom: return QStringLiteral("CD-ROM");
    case DriveType::NoRootDir: return QStringLiteral("removable device");
    case DriveType::Unknown:
    case DriveType::RamDisk: break;
    }
    return {};
}

int ConfirmFileExists(const QString& fullName, const QString& cdRomDrive, QString& warningText,
                      const std::function<DriveType(const QString&)>& driveTypeOf) {
    if (FolderOfFile(fullName).isEmpty()) {
        return -1;
    }
    const QString expanded = ExpandWildcardPath(fullName, cdRomDrive);
    if (FileExistsSafe(expanded)) {
        return 1;
    }
    const DriveType type = driveTypeOf(expanded);
    if (!isOnRemovableMedium(type)) {
        return -1;
    }
    const QString word = DriveWord(type);
    warningText = insertMessage(NameOfFile(expanded), word, driveNameOf(expanded, type));
    return 0;
}

}  // namespace orvia
