#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace orvia {

struct Rational {
    int numerator = 0;
    int denominator = 1;
};

// One demo picture of the program folder's Samples/ with the camera details it carries,
// so that the picture information display has something to show.
struct SamplePhoto {
    QString fileName;
    QString caption;  // stored as the IPTC caption
    QString make;
    QString model;
    Rational exposureTime;  // in seconds
    Rational fNumber;
    int iso = 100;
    QString taken;          // EXIF date form, "YYYY:MM:DD HH:MM:SS"
    bool portrait = false;  // drawn upright, stored on its side with EXIF orientation 6
    QImage (*render)(QSize size) = nullptr;
};

// The pictures in the order the text file describes them.
QList<SamplePhoto> samplePhotos();

// The size every sample picture is stored at; portraits are drawn at its transpose.
QSize storedPhotoSize();

}  // namespace orvia
