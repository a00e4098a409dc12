/*
 * Builds in memory a little-endian TIFF file that carries DNG tags. MakeDngSeed lists the entries
 * and makes the 16-bit pixels; tiffFile sorts the entries by tag and lays out the header, the one
 * pixel strip, the directory and the values too long for an entry. It also sets StripOffsets once
 * that layout is known. The small helpers turn numbers and text into the little-endian bytes of
 * each entry's type.
 */
#include "tools/fuzz_seeds/DngSeed.h"

#include <QList>
#include <QtEndian>

#include <algorithm>

namespace orvia {

namespace {

// These are the TIFF field type codes written into each directory entry.
enum TiffType : quint16 { kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSRational = 10 };

struct TiffEntry {
    quint16 tag;
    TiffType type;
    quint32 count;
    QByteArray value;  // little-endian, `count` items of `type`
};

QByteArray littleEndian16(std::initializer_list<quint16> values) {
    QByteArray bytes;
    for (const quint16 value : values) {
        // Low byte first, as "II" little-endian order requires.
        bytes.append(char(value & 0xFF)).append(char(value >> 8));
    }
    return bytes;
}

QByteArray littleEndian32(std::initializer_list<qint64> values) {
    QByteArray bytes;
    for (const qint64 value : values) {
        char item[4];
        // Takes qint64 so that offsets and signed rationals can be passed together, and writes
        // only their low 32 bits.
        qToLittleEndian(quint32(value), item);
        bytes.append(item, 4);
    }
    return bytes;
}

TiffEntry shortEntry(quint16 tag, std::initializer_list<quint16> values) {
    return {tag, kShort, quint32(values.size()), littleEndian16(values)};
}

TiffEntry longEntry(quint16 tag, quint32 value) {
    return {tag, kLong, 1, littleEndian32({value})};
}

TiffEntry asciiEntry(quint16 tag, const QByteArray& text) {
    // The count includes the closing NUL: "Orvia" has a count of 6.
    return {tag, kAscii, quint32(text.size() + 1), text + '\0'};
}

TiffEntry byteEntry(quint16 tag, const QByteArray& bytes) {
    return {tag, kByte, quint32(bytes.size()), bytes};
}

// `values` as numerator and denominator pairs.
TiffEntry rationalEntry(quint16 tag, TiffType type, std::initializer_list<qint64> values) {
    // The count is the number of pairs: 18 values give 9 rationals, the 3x3 ColorMatrix1.
    return {tag, type, quint32(values.size() / 2), littleEndian32(values)};
}

// The sensor picture: a gradient under the colour pattern, in 16 bits.
QByteArray sensorData(int width, int height) {
    QByteArray data;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Two bytes per pixel, so 32x24 gives 1536 bytes; at x 16, y 12 of 32x24 the value is
            // 1024 + 1000 + 750 = 2774.
            data += littleEndian16({quint16(1024 + 2000 * x / width + 1500 * y / height)});
        }
    }
    return data;
}

constexpr quint16 kStripOffsets = 273;

// The file: header, the picture data (where the StripOffsets entry points), then the one
// directory in tag order with its long values behind it.
QByteArray tiffFile(QList<TiffEntry> entries, const QByteArray& pictureData) {
    // The pixel data sits right after the 8-byte header, and the directory right after the pixels.
    constexpr int kHeaderSize = 8;
    const int directoryOffset = kHeaderSize + int(pictureData.size());
    // A 2-byte entry count, 12 bytes for each entry and 4 bytes for the next-directory offset: 21
    // entries give 258 bytes.
    const int directorySize = 2 + 12 * int(entries.size()) + 4;
    // TIFF wants directory entries in ascending tag order, so the caller may list them in any
    // order.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });

    QByteArray directory = littleEndian16({quint16(entries.size())});
    QByteArray longValues;
    for (TiffEntry& entry : entries) {
        if (entry.tag == kStripOffsets) {
            // The pixels start right after the header, whatever value the caller gave.
            entry.value = littleEndian32({kHeaderSize});
        }
        directory += littleEndian16({entry.tag, entry.type}) + littleEndian32({entry.count});
        // A value of 4 bytes or fewer sits in the entry itself, padded with zeros; a longer one
        // goes behind the directory and the entry holds its offset.
        if (entry.value.size() <= 4) {
            directory += entry.value + QByteArray(4 - entry.value.size(), '\0');
        } else {
            // The offset is the end of the directory plus the bytes already placed there;
            // "Orvia\0" at 6 bytes is the kind of value placed this way.
            directory += littleEndian32({directoryOffset + directorySize + longValues.size()});
            longValues += entry.value;
            // Pads to an even length so that each following value starts on a word boundary, as
            // TIFF expects.
            if (longValues.size() % 2) {
                longValues += '\0';
            }
        }
    }
    // A next-directory offset of 0 ends the chain after this one directory.
    directory += littleEndian32({0});
    // "II" marks little-endian order and 42 ("*\0") the TIFF magic number, followed by the
    // directory offset.
    return QByteArray("II*\0", 4) + littleEndian32({directoryOffset}) + pictureData + directory + longValues;
}

}  // namespace

// RowsPerStrip equals the height, so all the pixels form one strip of 2 x width x height bytes.
QByteArray MakeDngSeed(int width, int height) {
    const QByteArray pixels = sensorData(width, height);
    const QList<TiffEntry> entries{
        longEntry(254, 0),                            // NewSubFileType: the main picture
        longEntry(256, quint32(width)),               // ImageWidth
        longEntry(257, quint32(height)),              // ImageLength
        shortEntry(258, {16}),                        // BitsPerSample
        shortEntry(259, {1}),                         // Compression: none
        shortEntry(262, {32803}),                     // PhotometricInterpretation: CFA
        asciiEntry(271, "Orvia"),                     // Make
        asciiEntry(272, "Seed Sensor"),               // Model
        longEntry(kStripOffsets, 0),                  // StripOffsets, set when laid out
        shortEntry(274, {1}),                         // Orientation
        shortEntry(277, {1}),                         // SamplesPerPixel
        longEntry(278, quint32(height)),              // RowsPerStrip
        longEntry(279, quint32(pixels.size())),       // StripByteCounts
        shortEntry(284, {1}),                         // PlanarConfiguration
        shortEntry(33421, {2, 2}),                    // CFARepeatPatternDim
        byteEntry(33422, QByteArray("\0\1\1\2", 4)),  // CFAPattern: RGGB
        byteEntry(50706, QByteArray("\1\4\0\0", 4)),  // DNGVersion
        asciiEntry(50708, "Orvia Seed Sensor"),       // UniqueCameraModel
        longEntry(50717, 4095),                       // WhiteLevel
        rationalEntry(50721, kSRational,              // ColorMatrix1
                      {1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1}),
        rationalEntry(50728, kRational, {1, 1, 1, 1, 1, 1}),  // AsShotNeutral
    };
    return tiffFile(entries, pixels);
}

}  // namespace orvia
