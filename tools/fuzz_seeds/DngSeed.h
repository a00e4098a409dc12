#pragma once

#include <QByteArray>

namespace orvia {

// A minimal uncompressed DNG (a little-endian TIFF with one 16-bit RGGB sensor picture)
// of `width` x `height`: the program has no raw writer, and LibRaw reads this one (it takes
// no picture under 22 pixels a side).
QByteArray MakeDngSeed(int width, int height);

}  // namespace orvia
