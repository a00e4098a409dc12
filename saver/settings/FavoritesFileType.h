#pragma once

#include "platform/RegistryStore.h"

#include <QString>

// The favorites-list file type ".fvt": the "OrviaBookmark" class of the classes root,
// and for the desktop a MIME type with a handler entry, so that the file manager opens
// favorites lists with the configuration program.
namespace orvia {

inline const QString kFavoritesMimeType = QStringLiteral("application/x-orvia-favorites");

// Registers both; each part is done even when the other fails. False when one failed.
bool RegisterFavoritesFileType(RegistryStore& store, const QString& programFile, const QString& programFolder);

// The class "OrviaBookmark" with its open command and icon, keys created when missing.
bool RegisterBookmarkClass(RegistryStore& store, const QString& programFile, const QString& programFolder);

// "$XDG_DATA_HOME/mime/packages/orvia-favorites.xml" and
// "$XDG_DATA_HOME/applications/orvia-config.desktop"; the desktop's caches are brought
// up to date when their tools are installed.
bool InstallDesktopFileType(const QString& programFile);

// `argument` as one argument of a desktop entry's Exec line: quoted, with the characters
// the entry format reserves escaped.
QString DesktopExecArgument(const QString& argument);

}  // namespace orvia
