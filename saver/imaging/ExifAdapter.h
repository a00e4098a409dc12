#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orvia {

// EXIF and IPTC fields of picture files through Exiv2. Every call answers with a plain
// result; Exiv2's exceptions never leave this adapter.
class ExifAdapter {
public:
    struct Fields {
        bool hasExif = false;
        int orientation = 0;       // 0 when none is recorded
        QString dateTimeOriginal;  // "YYYY:MM:DD hh:mm:ss" as stored
        QString cameraMaker;       // Exif.Image.Make, as stored (may end in a NUL)
        QString cameraModel;       // Exif.Image.Model
        double exposureTime = 0;   // seconds; 0 when none is recorded
        QString iptcCaption;       // record 2, dataset 120
        QStringList iptcKeywords;  // record 2, dataset 25, in file order
        QString error;             // empty on success
    };

    static Fields read(const QString& fileName);

    // Adds or replaces fields by their Exiv2 key ("Exif.Photo.DateTimeOriginal",
    // "Iptc.Application2.Caption"); a key given twice adds a repeated IPTC dataset.
    // Answers an error text, empty on success.
    static QString write(const QString& fileName, const QList<QPair<QString, QString>>& values);

    struct Rewritten {
        QByteArray data;
        QString error;  // empty on success
    };

    // The encoded picture `encoded` with the EXIF, IPTC, XMP and comment of the file
    // `source`; with `resetOrientation` the recorded orientation becomes normal (1).
    static Rewritten withMetadataOf(const QByteArray& encoded, const QString& source, bool resetOrientation);
};

}  // namespace orvia
