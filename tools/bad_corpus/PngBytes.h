#pragma once

#include <QByteArray>

namespace orvia {

// PNG pieces made with zlib; the only file of the corpus writer that uses it.

// A PNG chunk of `type` (four letters) around `data`, with its length and checksum.
QByteArray PngChunk(const QByteArray& type, const QByteArray& data);

// A `png` whose header chunk is replaced by one that claims `width` x `height`.
QByteArray WithClaimedPngSize(const QByteArray& png, quint32 width, quint32 height);

// A valid grey PNG of `width` x `height` black pixels. Its compressed data is one
// flushed block of zeros repeated, so a picture of gigabytes fits in a few megabytes:
// a decompression bomb. `width` + 1 must divide 1 MiB times the height evenly into
// whole MiB blocks, as 65535 does.
QByteArray DecompressionBombPng(quint32 width, quint32 height);

}  // namespace orvia
