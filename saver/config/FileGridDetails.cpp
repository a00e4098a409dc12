#include "saver/config/FileGridDetails.h"

#include "saver/imaging/TIEFunctions.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/library/MediaKind.h"
#include "saver/library/PlaylistTable.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace orvia {

namespace {

QString fullNameOf(const PlaylistRow& row) {
    return row.Path.isEmpty() ? row.Filename : row.Path + u'/' + row.Filename;
}

}  // namespace

FileGridDetails::FileGridDetails(TIEFunctions& images, std::function<DescriptionsStore*()> descriptions)
    : images_(images), descriptions_(std::move(descriptions)) {
    images_.dimensionCacheLookup = [this](const QString& key) { return dimensionsCache_.Get(key); };
    images_.dimensionCacheStore = [this](const QString& key, const QString& text) { dimensionsCache_.Put(key, text); };
}

FileGridDetails::~FileGridDetails() {
    images_.dimensionCacheLookup = nullptr;
    images_.dimensionCacheStore = nullptr;
}

// A file's look depends only on its extension, so it is worked out once per extension.
const FileGridDetails::ExtensionLook& FileGridDetails::lookOf(const PlaylistRow& row) const {
    // Rows made before their extension was carried along work it out from the name.
    const QString extension = row.Extension.text.isEmpty() ? FileExtension::of(row.Filename).text : row.Extension.text;
    if (const auto found = looks_.constFind(extension); found != looks_.constEnd()) {
        return *found;
    }
    ExtensionLook look;
    const QMimeType type = mimeTypes_.mimeTypeForFile(row.Filename, QMimeDatabase::MatchExtension);
    if (type.isDefault() || type.comment().isEmpty()) {
        look.typeName = extension.isEmpty() ? QStringLiteral("File") : extension + QStringLiteral(" File");
    } else {
        look.typeName = type.comment();
    }
    look.icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (look.icon.isNull()) {
        look.icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    }
    return *looks_.insert(extension, look);
}

QString FileGridDetails::typeName(const PlaylistRow& row) const {
    return lookOf(row).typeName;
}

QVariant FileGridDetails::icon(const PlaylistRow& row) const {
    return lookOf(row).icon;
}

// Archive marks a regular file, read-only one its owner may not write to; system marks
// what is neither a regular file nor a folder.
QString FileGridDetails::attributes(const PlaylistRow& row) const {
    const QFileInfo file(fullNameOf(row));
    if (!file.exists()) {
        return {};
    }
    QString letters;
    if (file.isFile()) {
        letters += u'A';
    }
    if (!file.permissions().testFlag(QFileDevice::WriteOwner)) {
        letters += u'R';
    }
    if (row.Filename.startsWith(u'.')) {
        letters += u'H';
    }
    if (!file.isFile() && !file.isDir()) {
        letters += u'S';
    }
    return letters;
}

QString FileGridDetails::description(const PlaylistRow& row) const {
    DescriptionsStore* store = descriptions_ ? descriptions_() : nullptr;
    return store ? store->ReadDescriptionLines(fullNameOf(row)).join(u' ') : QString();
}

// Only pictures have a size; a missing file (date 0) is not opened.
QString FileGridDetails::dimensions(const PlaylistRow& row) const {
    if (MediaKindFromCode(row.ZMTFileType) != mkImage || row.FileDate == 0) {
        return {};
    }
    return images_.GetImageDimensions(fullNameOf(row), true, row.FileDate);
}

}  // namespace orvia
