#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// The folders the default-folder search looks at, each with a trailing "/"; an
// empty one is passed over.
struct DefaultDirFolders {
    QString pictures;
    // Wallpaper folders of the system and the program's own sample photos.
    QStringList wallpapers;
    QString documents;

    // The folders of this machine: the user's pictures and documents folders,
    // "/usr/share/backgrounds/", "/usr/share/wallpapers/" and the program folder's
    // "Samples/".
    static DefaultDirFolders ofThisSystem(const QString& programFolder);
};

// The folder shown when no folder was ever chosen: the first folder with a photo
// ("*.jp*") among the pictures folder, its immediate sub-folders in search order,
// the wallpaper folders and the documents folder; empty when there is none. When
// the sub-folders of the pictures folder cannot be read the user is told so if
// `informUser` is set.
QString getDefaultDir(const DefaultDirFolders& folders, bool informUser);

}  // namespace orvia
