#include "saver/imaging/RawAdapter.h"
#include "saver/imaging/TIEFunctions.h"

#include "tests/support/TestSupport.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace orvia {
namespace {

// A little-endian TIFF directory: entries are kept sorted by tag, values that do not
// fit into an entry go to the data area after the directory.
class TiffDirectory {
public:
    void add(quint16 tag, quint16 type, const QByteArray& values, quint32 count) {
        entries_[tag] = {type, count, values};
    }
    void shorts(quint16 tag, std::initializer_list<quint16> values) {
        QByteArray bytes;
        for (quint16 v : values)
            bytes += QByteArray(reinterpret_cast<const char*>(&v), 2);
        add(tag, 3, bytes, quint32(values.size()));
    }
    void longs(quint16 tag, quint32 value) { add(tag, 4, QByteArray(reinterpret_cast<const char*>(&value), 4), 1); }
    void bytes(quint16 tag, const QByteArray& values) { add(tag, 1, values, quint32(values.size())); }
    void ascii(quint16 tag, const QByteArray& text) { add(tag, 2, text + '\0', quint32(text.size() + 1)); }

    // The directory placed at `offset`, followed by its data area; `next` links another.
    QByteArray serialise(quint32 offset, quint32 next = 0) const {
        const quint32 dataStart = offset + 2 + quint32(entries_.size()) * 12 + 4;
        QByteArray table, data;
        const auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
        const auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
        table += u16(quint16(entries_.size()));
        for (const auto& [tag, entry] : entries_) {
            table += u16(tag) + u16(entry.type) + u32(entry.count);
            if (entry.values.size() <= 4) {
                table += entry.values + QByteArray(4 - entry.values.size(), '\0');
            } else {
                table += u32(dataStart + quint32(data.size()));
                data += entry.values;
                if (data.size() % 2)
                    data += '\0';
            }
        }
        return table + u32(next) + data;
    }

private:
    struct Entry {
        quint16 type;
        quint32 count;
        QByteArray values;
    };
    std::map<quint16, Entry> entries_;
};

constexpr int kThumbWidth = 16, kThumbHeight = 12, kRawWidth = 64, kRawHeight = 48;

// A minimal DNG: an RGB preview in the first directory and the sensor data (a Bayer
// mosaic of mid grey) in its sub-directory.
QByteArray minimalDng() {
    const QByteArray thumbPixels(kThumbWidth * kThumbHeight * 3, char(0x80));
    QByteArray sensor;
    for (int i = 0; i < kRawWidth * kRawHeight; ++i)
        sensor += QByteArray("\x00\x40", 2);
    const quint32 thumbAt = 8, sensorAt = thumbAt + quint32(thumbPixels.size());
    const quint32 ifd0At = sensorAt + quint32(sensor.size());

    TiffDirectory raw;
    raw.longs(254, 0);
    raw.longs(256, kRawWidth);
    raw.longs(257, kRawHeight);
    raw.shorts(258, {16});
    raw.shorts(259, {1});
    raw.shorts(262, {32803});
    raw.longs(273, sensorAt);
    raw.shorts(277, {1});
    raw.longs(278, kRawHeight);
    raw.longs(279, quint32(sensor.size()));
    raw.shorts(284, {1});
    raw.shorts(33421, {2, 2});
    raw.bytes(33422, QByteArray("\x00\x01\x01\x02", 4));
    raw.longs(50717, 65535);

    TiffDirectory main;
    main.longs(254, 1);
    main.longs(256, kThumbWidth);
    main.longs(257, kThumbHeight);
    main.shorts(258, {8, 8, 8});
    main.shorts(259, {1});
    main.shorts(262, {2});
    main.ascii(271, "Orvia");
    main.ascii(272, "Test Camera");
    main.longs(273, thumbAt);
    main.shorts(277, {3});
    main.longs(278, kThumbHeight);
    main.longs(279, quint32(thumbPixels.size()));
    main.shorts(284, {1});
    main.bytes(50706, QByteArray("\x01\x04\x00\x00", 4));
    main.ascii(50708, "Orvia Test Camera");

    QByteArray ifd0 = main.serialise(ifd0At);
    // The sub-directory goes after the first one; its offset is patched in afterwards.
    const quint32 subAt = ifd0At + quint32(ifd0.size()) + 12;  // room for the SubIFDs entry
    main.longs(330, subAt);
    ifd0 = main.serialise(ifd0At);
    EXPECT_EQ(quint32(ifd0At + ifd0.size()), subAt);
    char header[8] = {'I', 'I', 42, 0};
    qToLittleEndian<quint32>(ifd0At, header + 4);
    return QByteArray(header, 8) + thumbPixels + sensor + ifd0 + raw.serialise(subAt);
}

TEST(RawAdapterTest, WantedSizeChoosesPreviewHalfOrFullDecode) {
    const QString file = test::freshFolder("raw") + "/camera.dng";
    test::writeFile(file, minimalDng());
    const RawAdapter::Decoded params = RawAdapter::readParams(file);
    ASSERT_TRUE(params.error.isEmpty()) << params.error.toStdString();
    ASSERT_EQ(params.fullWidth, kRawWidth);

    TIEFunctions ie;
    const struct {
        int wantedWidth, wantedHeight;
        QSize decoded;
    } cases[] = {
        {120, 90, {kThumbWidth, kThumbHeight}},
        {800, 600, {kRawWidth / 2, kRawHeight / 2}},
        {1920, 1200, {kRawWidth, kRawHeight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wantedWidth);
        QImage bitmap;
        ASSERT_TRUE(ie.LoadBitmap(bitmap, file, false, false, c.wantedWidth, c.wantedHeight));
        EXPECT_EQ(bitmap.size(), c.decoded);
    }
}

}  // namespace
}  // namespace orvia
