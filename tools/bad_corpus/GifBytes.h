#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

namespace orvia {

// One frame of a four-colour GIF: where it sits on the logical screen and its pixels,
// each 0 to 3, row by row.
struct GifFrame {
    QRect area;
    QByteArray pixels;
    int delayCentiseconds = 2;
};

// A looping GIF89a of `frames` on a logical screen of `screen`, with a fixed palette of
// four colours. The pixels are coded with a clear code before every second pixel, so
// the codes never outgrow three bits: large, but simple enough to write without a
// library and read by every decoder. Sizes are written as given, so a header may claim
// more than the frames hold.
QByteArray MakeGif(QSize screen, const QList<GifFrame>& frames);

}  // namespace orvia
