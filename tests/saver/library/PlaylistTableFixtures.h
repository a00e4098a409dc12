#pragma once

#include "saver/library/ImageFormatSource.h"
#include "saver/library/MediaFormats.h"
#include "saver/library/PlaylistTable.h"
#include "saver/settings/TSettings.h"

#include <QString>

namespace orvia::test {

// Image services that read JPEG and PNG and know no false extensions.
class StubImageFormats final : public ImageFormatSource {
public:
    QString readableImageList() const override { return QStringLiteral("*.JPG;*.PNG;*.ICO;"); }
    QString falseExtensions() const override { return falseList; }
    void setFalseExtensions(const QString& list) override { falseList = list; }
    QString falseList = QStringLiteral("*.THM;");
};

// Settings and media formats as the playlist code reads them: JPEG and PNG images,
// AVI videos, DICOM images for the long-extension cases.
struct PlaylistFormats {
    PlaylistFormats() {
        settings.formats.ImageFormat = QStringLiteral("*.jpg;*.png;*.dicom;");
        settings.formats.VideoFormat = QStringLiteral("*.avi;");
    }
    TSettings settings;
    StubImageFormats images;
    MediaFormats formats{settings.formats, images, QString()};
};

inline PlaylistRow playlistRow(const QString& folder, const QString& name) {
    PlaylistRow row;
    row.Path = folder;
    row.Filename = name;
    return row;
}

// Keys of the table's rows in table order.
inline QList<int> keysInOrder(const PlaylistTable& table) {
    QList<int> keys;
    for (int i = 0; i < table.rowCount(); ++i) {
        keys.append(table.rowAt(i).KeyID);
    }
    return keys;
}

}  // namespace orvia::test
