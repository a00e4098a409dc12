#pragma once

#include <QImage>
#include <QString>

namespace orvia {

// Camera raw decoding through LibRaw. Every call answers with a plain result; LibRaw's
// return codes never leave this adapter.
class RawAdapter {
public:
    struct Options {
        bool bestDisplay = true;         // the display tuning below instead of LibRaw's defaults
        bool halfSize = false;           // decode every second pixel
        bool embeddedThumbnail = false;  // the camera's preview instead of the sensor data
        qint64 allocationLimit = qint64(1024) * 1024 * 1024;
    };

    struct Decoded {
        QImage image;
        int fullWidth = 0;  // of the sensor picture
        int fullHeight = 0;
        int bitsPerSample = 8;
        QString error;  // empty on success
    };

    static Decoded decode(const QString& fileName, const Options& options);

    // The full size and depth only, without unpacking the sensor data.
    static Decoded readParams(const QString& fileName);
};

}  // namespace orvia
