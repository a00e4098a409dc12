#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QIODevice;

namespace orvia {

// PNG decoding through libpng for pictures far larger than they are shown: the rows are
// averaged into the reduced picture as they are read, so the full-size picture never
// sits in memory (one row of it does). Every call answers with a plain result; libpng's
// errors never leave this adapter.
class PngAdapter {
public:
    struct Decoded {
        int fullWidth = 0;
        int fullHeight = 0;
        QString error;  // empty on success
    };

    // The largest whole reduction whose result still covers wantedWidth x wantedHeight;
    // 1 when either wanted size is not above 0.
    static int scaleFor(int fullWidth, int fullHeight, int wantedWidth, int wantedHeight);

    // Decodes the PNG that `device` reads from its start into `target`, each pixel the
    // average of a `scale` x `scale` block of the full picture: Format_ARGB32 when the
    // picture has transparency, else Format_RGB32. Refuses pictures of more than
    // `pixelLimit` pixels. An interlaced picture is reduced from its last pass, the odd
    // rows, which is all of it a reduction needs. `progress` receives percentages.
    static Decoded decodeReduced(QIODevice& device, int scale, qint64 pixelLimit, QImage& target,
                                 const std::function<void(int)>& progress = {});
};

}  // namespace orvia
