/*
 * Finds a file's icon by extension and caches it in a mutable hash, so const callers share one
 * lookup per extension. Folders use the ".FOLDER" key; files go through the MIME type by name,
 * then the icon theme, then the plain-file icon.
 */
#include "saver/config/TKShellIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace orvia {

QIcon TKShellIcons::IconOf(const QString& fileName) const {
    const QFileInfo file(fileName);
    const QString extension = file.isDir() ? QStringLiteral(".FOLDER") : file.suffix().toUpper();
    if (const auto found = icons_.constFind(extension); found != icons_.constEnd()) {
        return *found;
    }
    QIcon icon;
    if (file.isDir()) {
        icon = QFileIconProvider().icon(QAbstractFileIconProvider::Folder);
    } else {
        const QMimeType type = mimeTypes_.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    if (icon.isNull()) {
        icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    }
    // Fallback icons are cached too, so an unknown extension is resolved only once.
    return *icons_.insert(extension, icon);
}

}  // namespace orvia
