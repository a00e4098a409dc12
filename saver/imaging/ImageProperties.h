#pragma once

#include <QImage>
#include <QString>

namespace orvia {

// What a read or a parameter query learned about a file.
struct ImageParams {
    int fileType = 0;  // ImageFileType; 0 when nothing was recognised
    int width = 0;     // of the full-size picture, whatever scale was decoded
    int height = 0;
    int bitsPerSample = 0;
    int samplesPerPixel = 0;
    int jpegScaleUsed = 1;    // 1, 2, 4 or 8 for JPEG, else 1
    int exifOrientation = 0;  // 0 when the file records none
    bool orientationApplied = false;
};

// The picture a read fills and its parameters; the I/O object the component works on.
struct TImageIO {
    QImage image;
    ImageParams params;
    QString metadataSource;  // the file whose EXIF and IPTC a save carries over; empty for none
};

// The description of one picture, as shown beside it and cached by its file.
struct TImageProperties {
    int fileType = 0;
    QString typeName;
    int width = 0;
    int height = 0;
    quint16 bitsPerPixel = 0;
    QString colorText;
    quint16 scale = 1;
    quint8 turned = 0;  // 2 when turned clockwise for orientation 6, 1 for orientation 8

    friend bool operator==(const TImageProperties&, const TImageProperties&) = default;
};

// "JPEG Image" and the like for codes 1 to 10, "Unknown" otherwise.
QString GetFileTypeName(int fileType);

// The number of colours of a depth: with `numbersOnly` "16", "65,536", "16 Million",
// otherwise "16 colors", "Monochrome", "24 bit color".
QString GetColorDepthText(int bitsPerPixel, bool numbersOnly);

// The description of a read picture; the empty record when the format was not recognised.
TImageProperties PropertiesFromParams(const ImageParams& params);

}  // namespace orvia
