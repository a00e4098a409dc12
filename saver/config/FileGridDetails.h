#pragma once

#include "saver/imaging/TCachedDoubleStringList.h"
#include "saver/library/PlaylistRowDetails.h"

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

#include <functional>

namespace orvia {

class DescriptionsStore;
class TIEFunctions;

// The file list's looked-up columns for the configuration window: the system's type
// name and icon of a file's extension (from the shared MIME database and icon theme,
// kept per extension), the file's attributes, its description and its picture size.
// It owns the window's dimension cache and connects the image services to it, so a
// picture's size is read from the file once and then kept between runs.
class FileGridDetails : public PlaylistRowDetails {
public:
    // `descriptions` gives the descriptions store, null while there is none.
    FileGridDetails(TIEFunctions& images, std::function<DescriptionsStore*()> descriptions);
    ~FileGridDetails() override;
    FileGridDetails(const FileGridDetails&) = delete;
    FileGridDetails& operator=(const FileGridDetails&) = delete;

    TCachedDoubleStringList& ImageDimensionsCache() { return dimensionsCache_; }

    QString typeName(const PlaylistRow& row) const override;
    QString attributes(const PlaylistRow& row) const override;
    QString description(const PlaylistRow& row) const override;
    QString dimensions(const PlaylistRow& row) const override;
    QVariant icon(const PlaylistRow& row) const override;

private:
    struct ExtensionLook {
        QString typeName;
        QIcon icon;
    };
    const ExtensionLook& lookOf(const PlaylistRow& row) const;

    TIEFunctions& images_;
    std::function<DescriptionsStore*()> descriptions_;
    TCachedDoubleStringList dimensionsCache_;
    QMimeDatabase mimeTypes_;
    mutable QHash<QString, ExtensionLook> looks_;  // by upper-case extension
};

}  // namespace orvia
