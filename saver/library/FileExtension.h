#pragma once

#include <QString>
#include <QtGlobal>

namespace orvia {

// What a picture's extension says about how it is read: JPEG and camera-raw files can
// be decoded at a reduced size, GIF files animate, TIFF files have pages. Every other
// extension, and a name without one, is Other.
enum class ImageFormat : quint8 { Other, JPEG, GIF, TIFF, Raw };

// A file's extension, worked out once when the file is listed or a record is built from
// its name, and carried from there (found entry, playlist row, file record) to whatever
// decides by it.
struct FileExtension {
    QString text;  // upper case, without its dot ("JPG"); empty when the name has none
    ImageFormat format = ImageFormat::Other;

    // Of a file name, with or without its folder.
    static FileExtension of(const QString& fileName);

    bool operator==(const FileExtension&) const = default;
};

}  // namespace orvia
