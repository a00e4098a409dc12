#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace orvia {

// JPEG decoding at a reduced DCT scale and JPEG encoding through libjpeg-turbo. Every
// call answers with a plain result; libjpeg's errors never leave this adapter.
class JpegAdapter {
public:
    struct Header {
        int width = 0;
        int height = 0;
        int components = 0;
        QString error;  // empty on success
    };

    struct Decoded {
        Header header;  // of the full-size picture
        int scale = 1;  // 1, 2, 4 or 8: the full size divided by the decoded size
        QString error;  // empty on success
    };

    struct Encoded {
        QByteArray data;
        int warningCode = 0;  // libjpeg's message code of the error, 0 when none
        QString error;        // empty on success
    };

    // Decoding refuses pictures whose full size needs more bytes than this.
    static constexpr qint64 kDefaultAllocationLimit = qint64(1024) * 1024 * 1024;

    static Header readHeader(const QByteArray& data);

    // The largest reduction whose result still covers wantedWidth x wantedHeight;
    // 1 when either wanted size is not above 0.
    static int scaleFor(int fullWidth, int fullHeight, int wantedWidth, int wantedHeight);

    // Decodes into `target` as Format_RGB32, reusing its pixel buffer when it already
    // has the decoded size; `progress` receives percentages.
    static Decoded decode(const QByteArray& data, int wantedWidth, int wantedHeight, QImage& target,
                          const std::function<void(int)>& progress = {},
                          qint64 allocationLimit = kDefaultAllocationLimit);

    // quality 1..100.
    static Encoded encode(const QImage& image, int quality);
};

}  // namespace orvia
