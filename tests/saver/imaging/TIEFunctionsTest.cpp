/*
 * Exercises TIEFunctions' loading, property reading, metadata, saving, resizing and thumbnail
 * paths against pictures built in memory and written into a fresh folder for each test. Helpers in
 * the anonymous namespace build the inputs byte by byte: PNG chunks with their CRCs, a PNG whose
 * deflate stream stays small at any size, an Adam7-interlaced PNG, a multi-page TIFF, and raw IPTC
 * records written through Exiv2. The fixture routes every message from the OnErrorLog hook into a
 * list, so cases check both a call's return value and the text it logged. Hooks such as
 * OnProgress, the frame grabbers and the dimension-cache callbacks are replaced by lambdas that
 * observe or steer what the loader does.
 */
#include "saver/imaging/TIEFunctions.h"

#include "common/CacheKey.h"
#include "common/FileRoutines.h"
#include "platform/OrviaError.h"
#include "saver/imaging/ExifAdapter.h"
#include "saver/imaging/ImageFileFormat.h"

#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>
#include <exiv2/exiv2.hpp>

namespace orvia {
namespace {

// Gives a solid picture; RGB32 keeps alpha at 255, so pixels compare exactly with qRgb values.
QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes through Qt's writer into memory; a quality of -1 leaves the writer's default. A failed
// write is reported as a test failure, but the bytes written so far are still returned and the
// caller goes on.
QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// Bitwise CRC-32 as PNG chunks need it: start from all ones, fold each byte in low bit first
// against the reflected CRC-32 polynomial, and invert at the end.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in only on a set bit, with no branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// Frames a chunk as length, type, data, CRC. The length counts only the data, while the CRC covers
// type and data, so a 13-byte IHDR body gives a 25-byte chunk.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    char length[4], crc[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    qToBigEndian<quint32>(crc32(type + data), crc);
    return QByteArray(length, 4) + type + data + QByteArray(crc, 4);
}

// A well-formed PNG header that declares a picture far too large to allocate.
QByteArray hugePngHeader() {
    // Big-endian width then height, both 60000: even at three bytes a pixel that is over ten
    // gigabytes.
    char sizes[8];
    qToBigEndian<quint32>(60000, sizes);
    qToBigEndian<quint32>(60000, sizes + 4);
    const QByteArray header = QByteArray(sizes, 8) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The IDAT holds a single byte, so the file is well formed up to its header yet can never
    // decode. Tests use it to check that properties come from the header alone and that loading
    // fails.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", "x") + pngChunk("IEND", {});
}

// A zlib stream of fixed-Huffman deflate made of runs of a repeated pattern, so that a
// picture of a few colours and any size takes a few megabytes, never its raw size.
class RunsDeflater {
public:
    // Starts the zlib stream with its two header bytes, followed by the block header bits; the
    // checksum state starts from the fields' initialisers.
    RunsDeflater() {
        bytes_ = QByteArray("\x78\x01", 2);
        put(1, 1);  // the last block
        put(1, 2);  // of fixed Huffman codes
    }

    // `pattern` (1 to 4 bytes) `count` times over.
    void run(QByteArrayView pattern, qint64 count) {
        // Emits the first copy of the pattern as literals. The remaining (count - 1) copies go out
        // mostly as back-references of the longest length, at a distance equal to the pattern
        // size, and any tail shorter than 258 bytes goes out as literals. Example: a 3-byte
        // pattern repeated 200 times leaves 597 bytes, sent as two 258-byte matches and 81
        // literals.
        for (const char byte : pattern)
            literal(quint8(byte));
        qint64 left = (count - 1) * pattern.size();
        // Fixed-Huffman distance codes 0 to 3 mean distances 1 to 4 with no extra bits, which is
        // why a pattern is 1 to 4 bytes and its code is size - 1. Length 258 likewise needs no
        // extra bits.
        for (; left >= kLongestMatch; left -= kLongestMatch) {
            putCode(0xC5, 8);                         // length 258
            putCode(quint32(pattern.size() - 1), 5);  // distance: the pattern's length
        }
        for (qint64 at = 0; at < left; ++at)
            literal(quint8(pattern[at % pattern.size()]));
        // The Adler-32 sums run over the uncompressed bytes, every repeat of the pattern. This
        // loop therefore costs time in proportion to the decoded size, even though the output
        // stays small.
        for (qint64 repeat = 0; repeat < count; ++repeat)
            for (const char byte : pattern)
                addToChecksum(quint8(byte));
    }

    // Ends the stream after the last run: it closes the block, flushes the partial byte padded
    // with zero bits, and appends Adler-32 big-endian with sumB_ in the high half.
    QByteArray finish() {
        putCode(0, 7);  // end of block
        if (bitCount_ > 0)
            bytes_.append(char(pending_));
        char checksum[4];
        qToBigEndian<quint32>((sumB_ << 16) | sumA_, checksum);
        return bytes_ + QByteArray(checksum, 4);
    }

private:
    // The longest match deflate can express in one back-reference.
    static constexpr int kLongestMatch = 258;

    // Fixed-Huffman literal codes: bytes 0 to 143 take 8-bit codes from 0x30 upward, and bytes 144
    // to 255 take 9-bit codes from 0x190 upward. For example, 0xff gives 0x190 + 111 in 9 bits.
    void literal(quint8 byte) {
        if (byte < 144)
            putCode(0x30u + byte, 8);
        else
            putCode(0x190u + byte - 144, 9);
    }
    // One Adler-32 step with modulus 65521. A single subtraction is enough because each sum is
    // below the modulus before a byte (at most 255) or the other sum is added, so neither can
    // reach twice the modulus.
    void addToChecksum(quint8 byte) {
        constexpr quint32 kModulus = 65521;
        sumA_ += byte;
        sumA_ -= sumA_ >= kModulus ? kModulus : 0;
        sumB_ += sumA_;
        sumB_ -= sumB_ >= kModulus ? kModulus : 0;
    }
    // Huffman codes go most significant bit first into a stream filled from the low bits.
    void putCode(quint32 code, int length) {
        for (int bit = length - 1; bit >= 0; --bit)
            put((code >> bit) & 1, 1);
    }
    // Appends `length` bits least significant first and flushes each completed byte; pending_ and
    // bitCount_ carry a partial byte between calls.
    void put(quint32 value, int length) {
        for (int bit = 0; bit < length; ++bit) {
            pending_ |= ((value >> bit) & 1) << bitCount_;
            if (++bitCount_ == 8) {
                bytes_.append(char(pending_));
                pending_ = 0;
                bitCount_ = 0;
            }
        }
    }

    // The zlib stream so far, without its trailing checksum.
    QByteArray bytes_;
    // Bits that do not yet make a whole byte, at positions below bitCount_.
    quint32 pending_ = 0;
    int bitCount_ = 0;
    // The two Adler-32 sums: sumA_ over the bytes, starting at 1, and sumB_ over the successive
    // sumA_ values.
    quint32 sumA_ = 1;
    quint32 sumB_ = 0;
};

// An RGB PNG, red in its left half and blue in its right, that is small on disk at any size.
QByteArray redAndBluePng(int width, int height) {
    // Every scanline is a zero filter byte followed by width / 2 red pixels and then the rest in
    // blue; width 5, for example, gives 2 red and 3 blue.
    RunsDeflater deflater;
    for (int y = 0; y < height; ++y) {
        deflater.run(QByteArrayView("\0", 1), 1);  // no filter
        deflater.run(QByteArrayView("\xff\0\0", 3), width / 2);
        deflater.run(QByteArrayView("\0\0\xff", 3), width - width / 2);
    }
    // The 13-byte IHDR body: width, height, bit depth and colour type, with the compression,
    // filter and interlace bytes left at zero.
    char header[13] = {};
    qToBigEndian<quint32>(quint32(width), header);
    qToBigEndian<quint32>(quint32(height), header + 4);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", QByteArray(header, 13)) +
           pngChunk("IDAT", deflater.finish()) + pngChunk("IEND", {});
}

// `image` as an RGB PNG stored in Adam7's seven passes.
QByteArray interlacedPng(const QImage& image) {
    // Adam7 passes as first column, first row, column step and row step. Pass 1 of a 400 x 300
    // picture, for example, holds columns 0, 8, ... 392 of rows 0, 8, ... 296: 50 pixels across 38
    // rows.
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};  // first x, first y, steps
    QByteArray raw;
    for (const auto& [x0, y0, dx, dy] : kPasses) {
        if (x0 >= image.width())
            continue;  // an empty pass is left out
        // Each row of a pass is its own scanline with its own filter byte and holds only that
        // pass's columns. A pass whose first row lies past the height adds nothing here.
        for (int y = y0; y < image.height(); y += dy) {
            raw.append('\0');  // no filter
            for (int x = x0; x < image.width(); x += dx) {
                const QRgb pixel = image.pixel(x, y);
                raw.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
            }
        }
    }
    char header[13] = {};
    qToBigEndian<quint32>(quint32(image.width()), header);
    qToBigEndian<quint32>(quint32(image.height()), header + 4);
    header[8] = 8;   // bits per sample
    header[9] = 2;   // RGB
    header[12] = 1;  // Adam7
    // qCompress puts the uncompressed length as four big-endian bytes before a zlib stream, so
    // mid(4) leaves exactly the zlib data that IDAT expects.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", QByteArray(header, 13)) +
           pngChunk("IDAT", qCompress(raw).mid(4)) + pngChunk("IEND", {});
}

// A figure of this process's /proc/self/status in megabytes: "VmRSS" now, "VmHWM" its peak.
qint64 statusMegabytes(const QByteArray& key) {
    // /proc gives these fields in kB, as in "VmRSS:  204800 kB". The first token after the colon
    // is divided by 1024, giving 200 here. A missing key gives -1.
    for (const QByteArray& line : test::readFile("/proc/self/status").split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// A little-endian TIFF of 2 x 2 grey pixels per page, a page for each of `greys`.
QByteArray multiPageTiff(const QList<quint8>& greys) {
    // Layout: the 8-byte header, then for each page its IFD of nine 12-byte entries, a 4-byte link
    // to the next IFD, and the 4 pixel bytes. So kPageSize is 2 + 108 + 4 + 4 = 118.
    constexpr quint32 kHeaderSize = 8;
    constexpr quint16 kEntries = 9;
    constexpr quint32 kPixels = 4;
    constexpr quint32 kPageSize = 2 + kEntries * 12 + 4 + kPixels;  // IFD, its next-page link, the pixels
    // The byte-order mark and magic; the offset of the first IFD, 8, follows.
    QByteArray tiff("II\x2A\0", 4);
    // Writes any integer little-endian at its own width, so the argument's type picks 2 or 4
    // bytes: tags, types and the entry count go as quint16, counts and values as quint32.
    const auto put = [&tiff](auto value) {
        char bytes[sizeof(value)];
        qToLittleEndian(value, bytes);
        tiff.append(bytes, sizeof(value));
    };
    const auto entry = [&put](quint16 tag, quint16 type, quint32 value) {
        put(tag);
        put(type);
        put(quint32(1));
        put(value);  // a SHORT sits in the first two bytes, little-endian
    };
    constexpr quint16 kShort = 3, kLong = 4;
    put(kHeaderSize);
    for (qsizetype page = 0; page < greys.size(); ++page) {
        // Page p's IFD starts at 8 + 118 p. Page 0 starts at 8, with its pixels at 122 and the
        // next IFD at 126; page 1 starts at 126, with its pixels at 240.
        const quint32 start = kHeaderSize + quint32(page) * kPageSize;
        put(kEntries);
        entry(256, kShort, 2);  // width
        entry(257, kShort, 2);  // height
        entry(258, kShort, 8);  // bits per sample
        entry(259, kShort, 1);  // no compression
        entry(262, kShort, 1);  // grey, black is zero
        // Strip offset: the pixel bytes take the last four bytes of the page, right after the
        // next-IFD link.
        entry(273, kLong, start + kPageSize - kPixels);
        entry(277, kShort, 1);  // samples per pixel
        entry(278, kShort, 2);  // rows per strip
        entry(279, kLong, kPixels);
        // A zero link ends the chain, so the reader finds exactly greys.size() pages.
        put(page + 1 < greys.size() ? start + kPageSize : quint32(0));
        // Four bytes of the same grey, one per pixel at 8 bits, uncompressed.
        tiff.append(QByteArray(kPixels, char(greys[page])));
    }
    return tiff;
}

// Writes IPTC records as raw bytes, as other programs leave them in files.
void writeIptc(const QString& fileName, const std::vector<std::pair<std::string, std::string>>& records) {
    // Opens the existing file and reads its metadata first, so writing back keeps what was there
    // and replaces only the IPTC block with these records.
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(fileName).toStdString());
    image->readMetadata();
    Exiv2::IptcData iptc;
    for (const auto& [key, bytes] : records) {
        Exiv2::Iptcdatum datum{Exiv2::IptcKey(key)};
        // Each record's string goes in as its bytes, with no character conversion, so tests can
        // plant Latin-1 or UTF-8 text.
        datum.setValue(bytes);
        iptc.add(datum);
    }
    image->setIptcData(iptc);
    image->writeMetadata();
}

// Each test gets a fresh folder and one TIEFunctions whose logged errors build up in `errors` in
// order, so errors.last() is the newest message.
class TIEFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test::freshFolder(QStringLiteral("imaging")) + "/";
        ie.OnErrorLog = [this](const QString& message) { errors.append(message); };
    }

    // Writes the bytes under the test folder and returns the full path, so the result can be
    // passed straight to the function under test.
    QString write(const QString& name, const QByteArray& bytes) {
        test::writeFile(folder + name, bytes);
        return folder + name;
    }

    // A quality-90 JPEG of a solid colour; writing again under the same name replaces the earlier
    // file.
    QString jpeg(const QString& name, int width, int height, QColor colour = Qt::darkCyan) {
        return write(name, encoded(filled(width, height, colour), "jpeg", 90));
    }

    QString folder;
    TIEFunctions ie;
    QStringList errors;
};

// The 4th LoadImage argument admits the extensions in FalseExtensionformats. With it, a JPEG named
// .thm is read by content. Without it, or for an extension outside the list, the load fails with
// "Unknown Extension", which is both LoadErrorText and the logged message.
TEST_F(TIEFunctionsTest, JpegUnderFalseExtensionIsReadByContent) {
    const QByteArray picture = encoded(filled(40, 30, Qt::red), "jpeg");
    // The list holds upper-case patterns, each ended by a semicolon, the same form the format
    // lists use throughout.
    ie.FalseExtensionformats = QStringLiteral("*.THM;");
    TImageIO io;

    EXPECT_TRUE(ie.LoadImage(io, write("shot.thm", picture), 0, true, false));
    EXPECT_EQ(io.image.size(), QSize(40, 30));
    EXPECT_EQ(io.params.fileType, kFileTypeJPEG);

    EXPECT_FALSE(ie.LoadImage(io, write("shot.thm", picture), 0, false, false)) << "false extensions not allowed";
    EXPECT_EQ(ie.LoadErrorText(), "Unknown Extension");

    EXPECT_FALSE(ie.LoadImage(io, write("shot.xyz", picture), 0, true, false));
    EXPECT_EQ(ie.LoadErrorText(), "Unknown Extension");
    EXPECT_EQ(errors.last(), "Unknown Extension");

    ie.FalseExtensionformats = QStringLiteral("*.PNG;");
    EXPECT_TRUE(ie.LoadImage(io, write("shot.png", picture), 0, true, false))
        << "a JPEG named .png fails the PNG reader, then reads by content";
}

// A 1 x 1 result is treated as no picture on every path: the bool loaders return false, while
// LoadImageForDisplay throws OrviaError, for JPEG and PNG alike.
TEST_F(TIEFunctionsTest, OnePixelPictureNeverCountsAsRead) {
    const QString png = write("dot.png", encoded(filled(1, 1, Qt::red), "png"));
    const QString jpg = jpeg("dot.jpg", 1, 1);
    TImageIO io;
    QImage bitmap;

    EXPECT_FALSE(ie.LoadImage(io, png, 0, true, false));
    EXPECT_FALSE(ie.LoadBitmap(bitmap, png, false, false, 0, 0));
    EXPECT_FALSE(ie.LoadBitmap(bitmap, jpg, false, false, 160, 120));
    EXPECT_THROW(ie.LoadImageForDisplay(io, jpg, false, true, 160, 120), OrviaError);
    EXPECT_THROW(ie.LoadImageForDisplay(io, png, false, true, 160, 120), OrviaError);
}

// 1600 x 1200 shown in a 160 x 120 box reads the JPEG at 1/8, giving 200 x 150, which still covers
// the box. The params keep the full size and the scale, so PropertiesFromParams reports both.
TEST_F(TIEFunctionsTest, JpegReadForDisplayReportsFullSizeAndScaleUsed) {
    const QString file = jpeg("big.jpg", 1600, 1200);
    TImageIO io;
    ASSERT_TRUE(ie.LoadImageForDisplay(io, file, false, true, 160, 120));
    EXPECT_EQ(io.image.size(), QSize(200, 150));
    const TImageProperties properties = PropertiesFromParams(io.params);
    EXPECT_EQ(properties.width, 1600);
    EXPECT_EQ(properties.height, 1200);
    EXPECT_EQ(properties.scale, 8);

    ASSERT_TRUE(ie.LoadImageForDisplay(io, file, false, false, 160, 120));
    EXPECT_EQ(io.image.size(), QSize(1600, 1200)) << "no size reduction asked";

    // LoadImageIntoView hands the picture to the callback rather than returning it; here the
    // callback sees the 1600 x 1200 photo fitted to the 800 x 600 view.
    QSize shown;
    EXPECT_TRUE(ie.LoadImageIntoView([&](const TImageIO& read) { shown = read.image.size(); }, file, false, false, true,
                                     800, 600));
    EXPECT_EQ(shown, QSize(800, 600));
}

// A picture far larger than the screen is reduced while it is decoded: its full size
// (here 16000 x 16000, a gigabyte) never sits in memory.
TEST_F(TIEFunctionsTest, AHugePngIsDecodedReducedForTheScreen) {
    const QString file = write("huge.png", redAndBluePng(16000, 16000));
    // Writing 5 to clear_refs resets the kernel's peak resident set to the current one. VmHWM
    // after the load minus VmRSS before it then measures only what the load itself peaked at.
    QFile clearRefs("/proc/self/clear_refs");
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        GTEST_SKIP() << "this kernel cannot reset the peak resident memory";
    clearRefs.close();
    const qint64 residentBefore = statusMegabytes("VmRSS");

    TImageIO io;
    ASSERT_TRUE(ie.LoadImageForDisplay(io, file, false, true, 1280, 1024));
    const qint64 peakGrowth = statusMegabytes("VmHWM") - residentBefore;
    EXPECT_LT(peakGrowth, 100) << "megabytes; the full-size picture takes 1000";
    // 16000 / 12 rounds up to 1334, which covers 1280 x 1024; 16000 / 13 would be about 1231,
    // narrower than 1280.
    EXPECT_EQ(io.image.size(), QSize(1334, 1334)) << "reduced by 12, the most that still covers the screen";
    EXPECT_EQ(io.params.width, 16000);
    EXPECT_EQ(io.params.height, 16000);
    EXPECT_EQ(io.params.jpegScaleUsed, 12);
    // (10, 700) lies in the red left half of the reduced picture and (1330, 5) in the blue right
    // half.
    EXPECT_EQ(io.image.pixel(10, 700), qRgb(255, 0, 0));
    EXPECT_EQ(io.image.pixel(1330, 5), qRgb(0, 0, 255));
}

// Each pixel of a PNG read reduced is the average of its block; transparent pixels lend
// it no colour.
TEST_F(TIEFunctionsTest, ReducedPngPixelsAverageTheirBlocks) {
    // The left 200 columns are red and the right 200 blue. At a reduction of 4 the boundary falls
    // at reduced column 50, so (10, 10) is all red and (90, 70) all blue.
    QImage halves = filled(400, 300, Qt::red);
    for (int y = 0; y < halves.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(halves.scanLine(y)) + 200, 200, qRgb(0, 0, 255));
    // Opaque red alternates with fully transparent green, so each 4 x 4 block holds 8 of each. Its
    // average has alpha 8 x 255 / 16 = 127.5, expected as 128, and a red colour, the green adding
    // nothing.
    QImage checker(400, 300, QImage::Format_ARGB32);
    for (int y = 0; y < checker.height(); ++y)
        for (int x = 0; x < checker.width(); ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgba(0, 255, 0, 0) : qRgb(255, 0, 0));
    const struct {
        const char* name;
        QByteArray bytes;
        QRgb left;   // at the reduced (10, 10)
        QRgb right;  // at the reduced (90, 70)
    } cases[] = {
        {"halves.png", encoded(halves, "png"), qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"interlaced.png", interlacedPng(halves), qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"checker.png", encoded(checker, "png"), qRgba(255, 0, 0, 128), qRgba(255, 0, 0, 128)},
    };
    // A 100 x 75 box over 400 x 300 gives a scale of exactly 4. The interlaced case checks that
    // Adam7 input reduces to the same pixels as the plain PNG.
    for (const auto& picture : cases) {
        SCOPED_TRACE(picture.name);
        TImageIO io;
        ASSERT_TRUE(ie.LoadImageForDisplay(io, write(picture.name, picture.bytes), false, true, 100, 75));
        EXPECT_EQ(io.image.size(), QSize(100, 75));
        EXPECT_EQ(io.params.jpegScaleUsed, 4);
        EXPECT_EQ(io.image.pixel(10, 10), picture.left);
        EXPECT_EQ(io.image.pixel(90, 70), picture.right);
    }
}

// JPEG, PNG and raw failures each throw OrviaError with their own prefix, followed by the file's
// path. LoadImageIntoView instead catches the error and returns false.
TEST_F(TIEFunctionsTest, DisplayReadErrorsNameTheFile) {
    const QString badJpeg = write("bad.jpg", "not a picture");
    const QString badPng = write("bad.png", "not a picture");
    const QString badRaw = write("bad.nef", "not a picture");
    TImageIO io;
    // Returns the thrown message, or an empty string when nothing is thrown, so a missing throw
    // shows up as a mismatch.
    const auto messageOf = [&](const QString& file) {
        try {
            ie.LoadImageForDisplay(io, file, false, true, 640, 480);
        } catch (const OrviaError& error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf(badJpeg), "Error 1 loading " + badJpeg);
    EXPECT_EQ(messageOf(badPng), "Error 2 loading " + badPng);
    EXPECT_EQ(messageOf(badRaw), "Error Raw loading " + badRaw);
    EXPECT_FALSE(ie.LoadImageIntoView({}, badJpeg, false, false, true, 640, 480)) << "the view call catches";
}

TEST_F(TIEFunctionsTest, BrokenFilesFailWithAnErrorText) {
    const QByteArray goodJpeg = encoded(filled(300, 200, Qt::blue), "jpeg");
    const QByteArray largePng = encoded(filled(1600, 1200, Qt::blue), "png");  // read reduced for the view
    // Keeps the first 12 bytes of a real TIFF and adds 40 filler bytes, so a reader gets past the
    // start of the file and then meets nonsense.
    QByteArray corruptTiff = encoded(filled(50, 50, Qt::green), "tiff");
    corruptTiff.truncate(12);
    corruptTiff += QByteArray(40, '\xEE');
    const struct {
        const char* name;
        QByteArray bytes;
    } corpus[] = {
        {"truncated.jpg", goodJpeg.left(goodJpeg.size() / 2)},
        {"empty.jpg", {}},
        {"garbage.jpg", QByteArray(4096, '\x5A')},
        {"huge.png", hugePngHeader()},
        {"truncated.png", largePng.left(largePng.size() / 2)},
        {"corrupt.tif", corruptTiff},
    };
    // Every broken input must fail on all four loading paths, leave the bitmap null, and log at
    // least one non-empty message. errors is cleared for each case, so the check sees only that
    // case's messages.
    for (const auto& bad : corpus) {
        SCOPED_TRACE(bad.name);
        const QString file = write(bad.name, bad.bytes);
        TImageIO io;
        QImage bitmap;
        errors.clear();
        EXPECT_FALSE(ie.LoadImage(io, file, 0, true, false));
        EXPECT_FALSE(ie.LoadImageIntoView({}, file, false, false, true, 160, 120));
        EXPECT_FALSE(ie.LoadBitmap(bitmap, file, false, false, 160, 120));
        EXPECT_TRUE(bitmap.isNull());
        EXPECT_FALSE(ie.LoadImageByContent(io, file, false, -1, -1, false));
        ASSERT_FALSE(errors.isEmpty());
        for (const QString& error : errors)
            EXPECT_FALSE(error.isEmpty());
    }
}

// Properties read nothing past the header: an undecodable PNG still reports its declared size, and
// a file with no picture gives a default-constructed TImageProperties.
TEST_F(TIEFunctionsTest, PropertiesComeFromTheHeaderOnly) {
    EXPECT_EQ(ie.GetImageProperties(write("huge.png", hugePngHeader())).width, 60000)
        << "the declared size is reported without decoding";

    const TImageProperties jpg = ie.GetImageProperties(jpeg("photo.jpg", 320, 240));
    EXPECT_EQ(jpg.typeName, "JPEG Image");
    EXPECT_EQ(jpg.width, 320);
    EXPECT_EQ(jpg.bitsPerPixel, 24);
    EXPECT_EQ(jpg.scale, 1);

    // Metadata segments can push the frame header past the first part of the file read.
    QByteArray padded = encoded(filled(200, 100, Qt::red), "jpeg");
    for (int segment = 0; segment < 5; ++segment) {
        // Each insert is a 4-byte segment start plus 65533 filler bytes, placed after the file's
        // first two bytes. Five of them push the frame header about 320 KB into the file.
        padded.insert(2, QByteArray("\xff\xef\xff\xff", 4) + QByteArray(0xffff - 2, 'm'));
    }
    EXPECT_EQ(ie.GetImageProperties(write("padded.jpg", padded)).width, 200);

    // An 8-bit indexed picture with 16 palette entries, every pixel index 3. The properties are
    // expected to give the 4 bits the BMP stores, not the 8 a decoder yields.
    QImage sixteen(8, 8, QImage::Format_Indexed8);
    sixteen.setColorCount(16);
    sixteen.fill(3);
    const TImageProperties bmp = ie.GetImageProperties(write("pal.bmp", encoded(sixteen, "bmp")));
    EXPECT_EQ(bmp.fileType, kFileTypeBMP);
    EXPECT_EQ(bmp.bitsPerPixel, 4) << "as the file stores it, not as decoded";
    EXPECT_EQ(bmp.colorText, "16 colors");

    EXPECT_EQ(ie.GetImageProperties(write("text.png", "no picture")), TImageProperties{});
}

// With the 5th LoadImage argument true, orientations 6 and 8 swap width and height, and
// PropertiesFromParams reports them as turned 2 and 1; orientations 3 and 1 keep the size and
// report 0. With the argument false, the picture and its turned value stay as stored.
TEST_F(TIEFunctionsTest, ExifOrientationTurnsThePictureWhenAsked) {
    const struct {
        int orientation;
        QSize size;
        int turned;
    } cases[] = {{6, {20, 40}, 2}, {8, {20, 40}, 1}, {3, {40, 20}, 0}, {1, {40, 20}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString file = jpeg("turned.jpg", 40, 20);
        // ExifAdapter::write gives an empty string when it succeeds, hence the comparison with an
        // empty literal.
        ASSERT_EQ(ExifAdapter::write(file, {{"Exif.Image.Orientation", QString::number(c.orientation)}}), "");
        TImageIO io;
        ASSERT_TRUE(ie.LoadImage(io, file, 0, false, true));
        EXPECT_EQ(io.image.size(), c.size);
        EXPECT_EQ(PropertiesFromParams(io.params).turned, c.turned);
        ASSERT_TRUE(ie.LoadImage(io, file, 0, false, false));
        EXPECT_EQ(io.image.size(), QSize(40, 20));
        EXPECT_EQ(PropertiesFromParams(io.params).turned, 0);
    }
}

// GetDateTaken gives 0 when the photo has no usable DateTimeOriginal, unless its second argument
// asks for the file's date as a fallback. An unparsable date string or an unreadable file also
// gives 0.
TEST_F(TIEFunctionsTest, DateTakenFromExifWithCreationDateOnlyAsFallBack) {
    const QString dated = jpeg("dated.jpg", 16, 16);
    ASSERT_EQ(ExifAdapter::write(dated, {{"Exif.Photo.DateTimeOriginal", "2019:07:14 15:30:05"}}), "");
    EXPECT_EQ(QtFromDateTime(ie.GetDateTaken(dated, false)), QDateTime(QDate(2019, 7, 14), QTime(15, 30, 5)));

    const QString plain = jpeg("plain.jpg", 16, 16);
    EXPECT_EQ(ie.GetDateTaken(plain, false), 0);
    EXPECT_EQ(ie.GetDateTaken(plain, true), FileDateTime(plain, true));
    EXPECT_GT(ie.GetDateTaken(plain, true), 0);

    const QString garbled = jpeg("garbled.jpg", 16, 16);
    ASSERT_EQ(ExifAdapter::write(garbled, {{"Exif.Photo.DateTimeOriginal", "sometime in July"}}), "");
    EXPECT_EQ(ie.GetDateTaken(garbled, false), 0);

    EXPECT_EQ(ie.GetDateTaken(write("broken.jpg", "xx"), false), 0);
}

TEST_F(TIEFunctionsTest, IptcCaptionAndKeywordsAreCleaned) {
    const QString file = jpeg("captioned.jpg", 16, 16);
    ASSERT_EQ(ExifAdapter::write(file, {{"Iptc.Application2.Caption", "Sunset\r\nat the beach"},
                                        {"Iptc.Application2.Keywords", "sea"},
                                        {"Iptc.Application2.Keywords", "evening"}}),
              "");
    // Reading replaces the caller's keyword list outright, so "stale" is gone, and the caption's
    // CR LF comes back as a space followed by LF.
    QString caption;
    QStringList keywords{"stale"};
    ASSERT_TRUE(ie.ReadIPTCCaptionAndKeywords(file, caption, keywords));
    EXPECT_EQ(caption, "Sunset \nat the beach");
    EXPECT_EQ(keywords, QStringList({"sea", "evening"}));
    EXPECT_EQ(ie.GetIPTCCaption(file), "Sunset \nat the beach");

    // A type that carries no IPTC counts as success, with both outputs cleared. A JPEG that cannot
    // be read fails and logs "Get Params Error", and GetIPTCCaption then gives an empty string.
    EXPECT_TRUE(ie.ReadIPTCCaptionAndKeywords(write("p.png", "x"), caption, keywords)) << "not an IPTC type";
    EXPECT_TRUE(caption.isEmpty());
    EXPECT_TRUE(keywords.isEmpty());
    EXPECT_FALSE(ie.ReadIPTCCaptionAndKeywords(write("bad.jpg", "x"), caption, keywords));
    EXPECT_EQ(errors.last(), "Get Params Error");
    EXPECT_EQ(ie.GetIPTCCaption(folder + "bad.jpg"), "");
}

// Without the force flag the extension picks the writer; with it (the 3rd argument), JPEG is
// written at the given quality whatever the name says.
TEST_F(TIEFunctionsTest, SaveChoosesTheWriterByExtensionContentOrForce) {
    TImageIO io;
    io.image = filled(30, 20, Qt::yellow);
    // Detection reads the saved bytes, not the name, so it shows which writer actually ran.
    const auto typeOf = [](const QString& file) { return ImageFileFormat::fromFileContent(file); };

    ASSERT_TRUE(ie.SaveImage(io, folder + "out.png", false, 0, false));
    EXPECT_EQ(typeOf(folder + "out.png"), kFileTypePNG);
    ASSERT_TRUE(ie.SaveImage(io, folder + "forced.png", true, 75, false));
    EXPECT_EQ(typeOf(folder + "forced.png"), kFileTypeJPEG);

    // For an extension in the false-extension list, the format already in the file decides, so the
    // existing BMP is rewritten as BMP at the new size. A new file with such a name has no content
    // to decide from and fails, logging two messages with the save error last.
    ie.FalseExtensionformats = QStringLiteral("*.THM;");
    const QString existing = write("shot.thm", encoded(filled(4, 4, Qt::red), "bmp"));
    ASSERT_TRUE(ie.SaveImage(io, existing, false, 0, false));
    EXPECT_EQ(typeOf(existing), kFileTypeBMP) << "the content already there decides";
    EXPECT_EQ(QImage(existing, "bmp").size(), QSize(30, 20));

    EXPECT_FALSE(ie.SaveImage(io, folder + "new.thm", false, 0, false));
    EXPECT_EQ(errors.last(), "Save Unknown Extension Error");
    EXPECT_TRUE(errors.contains("Unknown File type error"));

    // An extension with no writer fails, and the message names the target path.
    EXPECT_FALSE(ie.SaveImage(io, folder + "out.xyz", false, 0, false));
    EXPECT_EQ(errors.last(), "Error saving to " + folder + "out.xyz");
}

// A .bmp is written directly, without OnProgressEnd. A .png with colour reduction (the 4th
// argument) runs the end step once and stores 8 bits a pixel, while the caller's RGB32 bitmap
// keeps its format. SaveBitmapAsJPEG writes JPEG even under a .bmp name.
TEST_F(TIEFunctionsTest, SaveBitmapWritesBmpDirectlyAndReducesColoursWhenAsked) {
    int ends = 0;
    ie.OnProgressEnd = [&] { ++ends; };
    QImage bitmap = filled(20, 10, Qt::magenta);
    ASSERT_TRUE(ie.SaveBitmap(bitmap, folder + "plain.bmp", true, false, false, 0, false));
    EXPECT_EQ(ImageFileFormat::fromFileContent(folder + "plain.bmp"), kFileTypeBMP);
    EXPECT_EQ(ends, 0) << "a bitmap file ends without the end-of-operation step";

    ASSERT_TRUE(ie.SaveBitmap(bitmap, folder + "palette.png", true, true, false, 0, false));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ie.GetImageProperties(folder + "palette.png").bitsPerPixel, 8);
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32) << "the caller's bitmap is left alone";

    ASSERT_TRUE(ie.SaveBitmapAsJPEG(bitmap, folder + "photo.bmp", false, 70, false));
    EXPECT_EQ(ImageFileFormat::fromFileContent(folder + "photo.bmp"), kFileTypeJPEG);
}

TEST_F(TIEFunctionsTest, SaveOverAReadOnlyFileClearsTheFlagFirst) {
    // The file is made read-only for owner and group; the save must still succeed, leave the flag
    // cleared, and put the new 9 x 9 picture in place.
    const QString file = write("locked.png", encoded(filled(4, 4, Qt::red), "png"));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
    TImageIO io;
    io.image = filled(9, 9, Qt::blue);
    ASSERT_TRUE(ie.SaveImage(io, file, false, 0, false));
    EXPECT_FALSE(IsReadOnly(file));
    EXPECT_EQ(QImage(file).size(), QSize(9, 9));
}

TEST_F(TIEFunctionsTest, ResizedCopyFitsTheBoxAndKeepsMetadataUnlessCleared) {
    // CreateResizedCopy fits the picture into the box and keeps its proportions: 400 x 300 in 100
    // x 100 becomes 100 x 75. Metadata carries over unless the 3rd argument is true.
    const QString source = jpeg("source.jpg", 400, 300);
    ASSERT_EQ(ExifAdapter::write(source, {{"Exif.Photo.DateTimeOriginal", "2020:01:02 03:04:05"}}), "");

    ASSERT_TRUE(ie.CreateResizedCopy(source, folder + "kept.jpg", false, false, false, 1, false, 85, 100, 100));
    EXPECT_EQ(QImage(folder + "kept.jpg").size(), QSize(100, 75));
    EXPECT_EQ(ie.GetDateTaken(folder + "kept.jpg", false), ie.GetDateTaken(source, false));

    ASSERT_TRUE(ie.CreateResizedCopy(source, folder + "bare.jpg", true, false, false, 1, false, 85, 100, 100));
    EXPECT_EQ(ie.GetDateTaken(folder + "bare.jpg", false), 0);

    // A picture smaller than the box keeps its size unless the 5th argument is true; then 40 x 30
    // grows by 2.5 to 100 x 75. A missing source logs "Thumb creation error".
    const QString small = write("small.png", encoded(filled(40, 30, Qt::red), "png"));
    ASSERT_TRUE(ie.CreateResizedCopy(small, folder + "small-copy.png", false, false, false, 1, false, 0, 100, 100));
    EXPECT_EQ(QImage(folder + "small-copy.png").size(), QSize(40, 30)) << "small pictures are not enlarged";
    ASSERT_TRUE(ie.CreateResizedCopy(small, folder + "enlarged.png", false, false, true, 1, false, 0, 100, 100));
    EXPECT_EQ(QImage(folder + "enlarged.png").size(), QSize(100, 75));

    EXPECT_FALSE(
        ie.CreateResizedCopy(folder + "missing.jpg", folder + "x.jpg", false, false, false, 1, false, 0, 9, 9));
    EXPECT_EQ(errors.last(), "Thumb creation error");
}

// A 2:1 picture in a 60 x 60 box with a border gives a 60 x 32 bitmap. The hard shadow shows along
// the right edge, while the top-right and bottom-left corners keep the background colour, white
// here.
TEST_F(TIEFunctionsTest, ThumbnailWithHardShadowLeavesBackgroundCorners) {
    const QString source = write("wide.png", encoded(filled(100, 50, Qt::red), "png"));
    ThumbnailOptions options;
    options.width = 60;
    options.height = 60;
    options.addBorder = true;
    options.borderWidth = 4;
    options.shadowColour = 0x00FF0000;  // blue in 00BBGGRR
    options.backColour = 0x00FFFFFF;
    QImage bitmap;
    ASSERT_TRUE(ie.MakeThumbnailBitmap(bitmap, source, options));
    EXPECT_EQ(bitmap.size(), QSize(60, 32));
    EXPECT_EQ(QColor(bitmap.pixel(10, 10)), QColor(Qt::red));
    EXPECT_EQ(QColor(bitmap.pixel(58, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(bitmap.pixel(58, 20)), QColor(Qt::blue));
    EXPECT_EQ(QColor(bitmap.pixel(1, 30)), QColor(Qt::white));
}

// With neither hook set, an AVI cannot be thumbnailed and logs "OLE Load Error". The shell grabber
// is asked for 500 x 500 whatever the thumbnail size, and its 320 x 240 result is fitted to 64 x
// 48.
TEST_F(TIEFunctionsTest, VideoThumbnailsComeFromTheFrameHooks) {
    const QString clip = write("clip.avi", "RIFF");
    QImage bitmap;
    ThumbnailOptions options;
    options.width = 64;
    options.height = 48;
    EXPECT_FALSE(ie.MakeThumbnailBitmap(bitmap, clip, options));
    EXPECT_EQ(errors.last(), "OLE Load Error");

    QSize askedSize;
    // The grabber ignores the path and the frame and records only the size it is asked for.
    ie.shellThumbnailGrabber = [&](const QString&, int, QSize size) {
        askedSize = size;
        return filled(320, 240, Qt::green);
    };
    ASSERT_TRUE(ie.MakeThumbnailBitmap(bitmap, clip, options));
    EXPECT_EQ(askedSize, QSize(500, 500));
    EXPECT_EQ(bitmap.size(), QSize(64, 48));

    // The frame grabber is never consulted for an OGV name, even with OGV listed in
    // SupportedOLETypes.
    int askedFrame = -1;
    ie.SupportedOLETypes = QStringLiteral("*.AVI;*.OGV;");
    ie.videoFrameGrabber = [&](const QString&, int frame, QSize) {
        askedFrame = frame;
        return filled(32, 24, Qt::green);
    };
    EXPECT_FALSE(ie.MakeThumbnailBitmap(bitmap, write("clip.ogv", "x"), options));
    EXPECT_EQ(errors.last(), "OLE Load Error");
    EXPECT_EQ(askedFrame, -1) << "only AVI files give a frame";
}

// The 3rd LoadBitmap argument controls both hooks. Without it there are no percentages and no end
// call; with it, the last percentage is 100 and OnProgressEnd fires once.
TEST_F(TIEFunctionsTest, ProgressIsReportedOnlyWhenAsked) {
    const QString file = jpeg("progress.jpg", 640, 480);
    QList<int> percents;
    int ends = 0;
    ie.OnProgress = [&](int percent) { percents.append(percent); };
    ie.OnProgressEnd = [&] { ++ends; };
    QImage bitmap;

    ASSERT_TRUE(ie.LoadBitmap(bitmap, file, false, false, 0, 0));
    EXPECT_TRUE(percents.isEmpty());
    EXPECT_EQ(ends, 0);

    ASSERT_TRUE(ie.LoadBitmap(bitmap, file, true, false, 0, 0));
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 100);
    EXPECT_EQ(ends, 1);
}

// A photo rewritten while it is decoded (copied over, synced, saved again by an editor)
// costs at most that photo: the decoder never reads from the file under it.
TEST_F(TIEFunctionsTest, APhotoCutShortWhileItIsDecodedNeverTakesTheProgramDown) {
    // Random noise compresses poorly, so at quality 95 the JPEG exceeds 1 MiB, as the assertion
    // below requires; the fixed seed makes the file the same on every run.
    QImage noise(1200, 900, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            // Setting the top byte keeps every pixel fully opaque.
            line[x] = random.generate() | 0xff000000u;
        }
    }
    const QString file = write("rewritten.jpg", encoded(noise, "jpeg", 95));
    ASSERT_GT(QFileInfo(file).size(), 1 << 20);
    bool cutShort = false;
    // At the first report below 100 percent the file is emptied on disk, and cutShort records that
    // the truncation took place. LoadBitmap's result is not checked, since only getting through
    // the call matters.
    ie.OnProgress = [&](int percent) {
        if (!cutShort && percent < 100) {
            cutShort = QFile::resize(file, 0);
        }
    };
    QImage bitmap;
    ie.LoadBitmap(bitmap, file, true, false, 0, 0);
    EXPECT_TRUE(cutShort) << "the file was emptied in the middle of its decoding";
}

TEST_F(TIEFunctionsTest, FormatListsFollowTheImageMagickModule) {
    // With an empty module folder, the built-in list ends with EPS and ICO. ICO is left out when
    // the first argument is false, and XCF is flagged as needing the ImageMagick plugin.
    ie.RegisterPlugins(test::freshFolder("no-modules"));
    EXPECT_TRUE(ie.GetSupportedImageFormats(true, true).endsWith("*.EPS;*.ICO;"));
    EXPECT_FALSE(ie.GetSupportedImageFormats(false, true).contains("*.ICO;"));
    EXPECT_TRUE(ie.NeedsImageMagickPlugin("drawing.XCF"));
    EXPECT_FALSE(ie.NeedsImageMagickPlugin("photo.jpg"));
    EXPECT_TRUE(ie.readableImageList().contains("*.ICO;"));

    // ORVIA_PROGRAM_DIR is a macro naming the program folder; the rest of the test runs only where
    // the module was built.
    const QString module = QStringLiteral(ORVIA_PROGRAM_DIR "/imagemagick.so");
    if (!QFile::exists(module))
        GTEST_SKIP() << "the ImageMagick module was not built";
    const QString modules = test::freshFolder("modules") + "/";
    // The module is copied into its own fresh folder, so RegisterPlugins finds it and nothing
    // else.
    ASSERT_TRUE(QFile::copy(module, modules + "imagemagick.so"));
    // The modules decode through the reader program of the program folder.
    TIEFunctions withModule(ORVIA_PROGRAM_DIR "/");
    withModule.RegisterPlugins(modules);
    EXPECT_TRUE(withModule.GetSupportedImageFormats(true, true)
                    .endsWith("*.ICO;*.CUT;*.MAT;*.PIX;*.PWP;*.RLA;*.TTF;*.JBG;"
                              "*.JBIG;*.BIE;*.PCD;*.AVS;*.CIN;*.DOT;*.DPX;*.FITS;"
                              "*.FPX;*.HDF;*.MIFF;*.MTV;*.PALM;*.PCL;*.PICT;*.SGI;"
                              "*.SUN;*.SVG;*.VICAR;*.VIFF;*.XBM;*.XCF;*.XPM;"));
    // With the second argument false, XPM is left out. Once the module is registered, XCF no
    // longer needs the plugin, and an XPM file loads through the module.
    EXPECT_FALSE(withModule.GetSupportedImageFormats(true, false).contains("*.XPM;"));
    EXPECT_FALSE(withModule.NeedsImageMagickPlugin("drawing.xcf"));
    TImageIO io;
    ASSERT_TRUE(withModule.LoadImage(io, write("icon.xpm", encoded(filled(12, 10, Qt::red), "xpm")), 0, false, false));
    EXPECT_EQ(io.image.size(), QSize(12, 10));
}

// With its 2nd argument true, GetImageDimensions asks the lookup hook under CacheKey(file, date)
// and stores what it computes. Planting a different value shows that the next call answers from
// the cache, while false reads the file again. Non-images and broken files give an empty string.
TEST_F(TIEFunctionsTest, ImageDimensionsAreCachedUnderTheFileKey) {
    const QString file = write("pic.png", encoded(filled(80, 60, Qt::red), "png"));
    QHash<QString, QString> cache;
    ie.dimensionCacheLookup = [&](const QString& key) { return cache.value(key); };
    ie.dimensionCacheStore = [&](const QString& key, const QString& text) { cache.insert(key, text); };
    const TDateTime date = FileDateTime(file);

    EXPECT_EQ(ie.GetImageDimensions(file, true, date), "80x60x24bit");
    EXPECT_EQ(cache.value(CacheKey(file, date)), "80x60x24bit");
    cache[CacheKey(file, date)] = "1x2x3bit";
    EXPECT_EQ(ie.GetImageDimensions(file, true, date), "1x2x3bit");
    EXPECT_EQ(ie.GetImageDimensions(file, false, date), "80x60x24bit");

    EXPECT_EQ(ie.GetImageDimensions(write("notes.txt", "text"), false, 0), "");
    EXPECT_EQ(ie.GetImageDimensions(write("broken.png", "xx"), false, 0), "");
}

// Extension checks ignore case. The kjpg variant counts as JPEG only when the 2nd argument is
// true, FLV is video but not a shell-thumbnail type, and with the OLE list left unset AVI
// qualifies while MPG does not.
TEST_F(TIEFunctionsTest, ExtensionFamilies) {
    EXPECT_TRUE(TIEFunctions::IsJPEGExtension("a.JPE"));
    EXPECT_FALSE(TIEFunctions::IsJPEGExtension("a.kjpg"));
    EXPECT_TRUE(TIEFunctions::IsJPEGExtension("a.kjpg", true));
    EXPECT_TRUE(TIEFunctions::IsRawExtension("a.cr2"));
    EXPECT_TRUE(TIEFunctions::IsTIFFExtension("a.XIF"));
    EXPECT_TRUE(TIEFunctions::IsVideoExtension("a.flv"));
    EXPECT_FALSE(TIEFunctions::IsShellThumbnailType("a.flv"));
    EXPECT_TRUE(ie.IsOLEType("a.avi"));
    EXPECT_FALSE(ie.IsOLEType("a.mpg"));
}

// Frames are counted only when the name ends in .gif. The same bytes under .dat give 0, and so
// does a file holding only the signature.
TEST_F(TIEFunctionsTest, GifFramesAreCountedForGifNamesOnly) {
    const QByteArray frame("\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0", 15);
    const QByteArray twoFrames =
        QByteArray("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xFF\xFF\xFF", 19) + frame + frame + QByteArray("\x3B");
    EXPECT_EQ(ie.GetGIFFrameCount(write("two.gif", twoFrames)), 2);
    EXPECT_EQ(ie.GetGIFFrameCount(write("two.dat", twoFrames)), 0);
    EXPECT_EQ(ie.GetGIFFrameCount(write("bad.gif", "GIF")), 0);
}

TEST_F(TIEFunctionsTest, LaterPagesOfMultiPageFilesLoad) {
    // 2 x 2 frames of palette colour 0 (black) and 1 (white).
    const QByteArray frameOfIndex0("\x2C\0\0\0\0\x02\0\x02\0\0\x02\x03\x84\xA1\0\0", 16);
    const QByteArray frameOfIndex1("\x2C\0\0\0\0\x02\0\x02\0\0\x02\x03\x8C\xA3\0\0", 16);
    const QByteArray blackThenWhiteGif = QByteArray("GIF89a\x02\0\x02\0\x80\0\0\0\0\0\xFF\xFF\xFF", 19) +
                                         frameOfIndex0 + frameOfIndex1 + frameOfIndex0 + QByteArray("\x3B");
    struct Case {
        QString file;
        int index;
        int grey;
    };
    // The index argument picks the page or frame. The TIFF pages are grey 0, 255 and 128, and the
    // GIF's three frames are black, white and black, each checked through the grey value of the
    // first pixel.
    const QString tiff = write("pages.tif", multiPageTiff({0, 255, 128}));
    const QString gif = write("frames.gif", blackThenWhiteGif);
    for (const Case& c : {Case{tiff, 0, 0}, Case{tiff, 1, 255}, Case{tiff, 2, 128}, Case{gif, 0, 0}, Case{gif, 1, 255},
                          Case{gif, 2, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 page %2").arg(c.file).arg(c.index).toStdString());
        TImageIO io;
        ASSERT_TRUE(ie.LoadImage(io, c.file, c.index, false, false)) << ie.LoadErrorText().toStdString();
        EXPECT_EQ(qGray(io.image.pixel(0, 0)), c.grey);
    }
}

// A character-set record, when present, decides the decoding. Without one, the bytes are taken as
// UTF-8 if they are valid UTF-8, and as Windows-1252 otherwise, where the 0x80 byte becomes the
// euro sign. The stated Latin-1 case shows the record wins even over bytes that would pass as
// UTF-8.
TEST_F(TIEFunctionsTest, IptcTextFollowsItsCharacterSetElseUtf8ElseWindows1252) {
    struct Case {
        const char* name;
        std::string charset;  // the 1:90 record; empty: none
        std::string caption;
        std::string keyword;
        QString expectedCaption;
        QString expectedKeyword;
    };
    const Case cases[] = {
        {"Latin-1 without a character set (exiftool's default)", "", "Caf\xe9 \x80 5", "M\xfcnchen",
         QString::fromUtf8("Caf\u00e9 \u20ac 5"), QString::fromUtf8("M\u00fcnchen")},
        {"UTF-8 without a character set", "", "Caf\xc3\xa9", "M\xc3\xbcnchen", QString::fromUtf8("Caf\u00e9"),
         QString::fromUtf8("M\u00fcnchen")},
        {"UTF-8 stated", "\x1b%G", "Caf\xc3\xa9", "M\xc3\xbcnchen", QString::fromUtf8("Caf\u00e9"),
         QString::fromUtf8("M\u00fcnchen")},
        {"Latin-1 stated, though the bytes would pass as UTF-8", "\x1b.A", "Caf\xc3\xa9", "\xe9t\xe9",
         QString::fromUtf8("Caf\u00c3\u00a9"), QString::fromUtf8("\u00e9t\u00e9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file for each case, so no IPTC records are left over from the previous case.
        const QString file = jpeg("iptc.jpg", 16, 16);
        std::vector<std::pair<std::string, std::string>> records;
        // With an empty charset no record is written at all, which is not the same as writing an
        // empty record.
        if (!c.charset.empty())
            records.emplace_back("Iptc.Envelope.CharacterSet", c.charset);
        records.emplace_back("Iptc.Application2.Caption", c.caption);
        records.emplace_back("Iptc.Application2.Keywords", c.keyword);
        writeIptc(file, records);
        QString caption;
        QStringList keywords;
        ASSERT_TRUE(ie.ReadIPTCCaptionAndKeywords(file, caption, keywords));
        EXPECT_EQ(caption, c.expectedCaption);
        EXPECT_EQ(keywords, QStringList{c.expectedKeyword});
    }
}

}  // namespace
}  // namespace orvia
