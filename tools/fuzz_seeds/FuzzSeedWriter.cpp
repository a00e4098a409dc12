// Writes the seed corpus of the fuzz targets: a few small valid files per target, made by
// the program's own writers where it has them (favorites lists, profile files, the ".reg"
// export, the JPEG encoder, the EXIF writer, the sample animation writer) and by Qt's
// picture writers for the formats Qt reads.
//
//   orvia_fuzz_seeds <folder>    writes <folder>/<target>/<seed>
#include "tools/fuzz_seeds/DngSeed.h"
#include "tools/sample_photos/AnimatedGifWriter.h"

#include "platform/ProfileFile.h"
#include "platform/RegFile.h"
#include "platform/RegistryStore.h"
#include "saver/imaging/ExifAdapter.h"
#include "saver/imaging/JpegAdapter.h"
#include "saver/imaging/TCachedDoubleStringList.h"
#include "saver/library/DescriptionsCommaText.h"
#include "saver/library/FavoritesListFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace orvia {

namespace {

// Every failure ends the tool: a seed that silently goes missing would make its
// target's test weaker without anyone noticing.
class SeedError : public std::runtime_error {
public:
    // The message is kept as a standard string so that main can print it through what().
    explicit SeedError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Throws instead of returning, so each writer stops at its first failure and main reports it once.
void check(bool ok, const QString& what) {
    if (!ok) {
        throw SeedError(what);
    }
}

QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    check(file.open(QIODevice::ReadOnly), "cannot read " + fileName);
    return file.readAll();
}

class SeedFolder {
public:
    // The path ends in a slash so that add can append a name; mkpath also succeeds when the folder
    // already exists.
    SeedFolder(const QString& root, const QString& target) : folder_(root + u'/' + target + u'/') {
        check(QDir().mkpath(folder_), "cannot make " + folder_);
    }

    void add(const QString& name, const QByteArray& bytes) const {
        QFile file(folder_ + name);
        // Truncate replaces the seeds of an earlier run, and a short write counts as a failure.
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
              "cannot write " + file.fileName());
    }

private:
    QString folder_;
};

// A small picture with gradients, edges and a few colours, so that encoders use more
// than one kind of block.
QImage testPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red and green grow across and down the picture, while blue from x xor y changes
            // sharply; at (10, 5) of 20x14 the pixel is 127, 91, 15.
            picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF));
        }
    }
    QPainter painter(&picture);
    // The green block covers the middle half: for 20x14, from x 5 and y 3, 10 wide and 7 high.
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, Qt::darkGreen);
    return picture;
}

QByteArray qtEncoded(const QImage& picture, const QByteArray& format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // The picture is encoded into memory; errorString says why Qt failed, for instance when it has
    // no writer for the format.
    check(writer.write(picture), "Qt cannot write " + QString::fromLatin1(format) + ": " + writer.errorString());
    return buffer.data();
}

QByteArray jpegEncoded(const QImage& picture) {
    // Quality 75 on the program's own encoder.
    const JpegAdapter::Encoded encoded = JpegAdapter::encode(picture, 75);
    check(encoded.error.isEmpty(), "cannot encode a JPEG: " + encoded.error);
    return encoded.data;
}

// A file of the work folder, made by `write` and read back.
template <typename Write>
QByteArray writtenBy(const QTemporaryDir& work, const QString& name, Write write) {
    const QString fileName = work.filePath(name);
    write(fileName);
    const QByteArray bytes = readAll(fileName);
    // The file is removed once it has been read, so a later call with the same name, as
    // taggedJpeg's two calls make, starts without it.
    QFile::remove(fileName);
    return bytes;
}

QByteArray animatedGif(const QTemporaryDir& work, int frames) {
    return writtenBy(work, QStringLiteral("animation.gif"), [frames](const QString& fileName) {
        QList<QImage> pictures;
        for (int index = 0; index < frames; ++index) {
            QImage frame = testPicture(16, 12);
            // A red column 4 pixels wide moves 4 pixels on each frame: at x 0, 4 and 8 for three
            // frames.
            QPainter(&frame).fillRect(index * 4, 0, 4, 12, Qt::red);
            pictures.append(frame);
        }
        // The second argument is 10 times the number of frames after the first: 20 for three
        // frames, 0 for one.
        const QString error = writeAnimatedGif(pictures, 10 * (frames - 1), fileName);
        check(error.isEmpty(), error);
    });
}

QByteArray taggedJpeg(const QTemporaryDir& work) {
    return writtenBy(work, QStringLiteral("tagged.jpg"), [](const QString& fileName) {
        QFile file(fileName);
        check(file.open(QIODevice::WriteOnly) && file.write(jpegEncoded(testPicture(24, 16))) > 0,
              "cannot write " + fileName);
        // The encoded JPEG is closed on disk before ExifAdapter writes tags into the same file.
        file.close();
        // Keywords appears twice, so the seed holds a repeated IPTC key.
        const QString error = ExifAdapter::write(fileName, {{"Exif.Image.Make", "Orvia"},
                                                            {"Exif.Image.Model", "Seed Camera"},
                                                            {"Exif.Image.Orientation", "6"},
                                                            {"Exif.Photo.DateTimeOriginal", "2024:05:17 08:30:00"},
                                                            {"Exif.Photo.ExposureTime", "1/250"},
                                                            {"Iptc.Application2.Caption", "Morning over the lake"},
                                                            {"Iptc.Application2.Keywords", "lake"},
                                                            {"Iptc.Application2.Keywords", "morning"}});
        check(error.isEmpty(), "cannot tag " + fileName + ": " + error);
    });
}

void writeFormatsFileSeeds(const QString& root, const QTemporaryDir& work) {
    const SeedFolder seeds(root, QStringLiteral("FormatsFile"));
    seeds.add("formats.sdl", writtenBy(work, "formats.sdl", [](const QString& fileName) {
                  // Well-formed entries are mixed with odd ones: too few fields in Format7, an
                  // extra field in Format9, a TEST flag, an "END" entry, no Format8, and Format11
                  // after END.
                  const QList<QPair<QString, QString>> entries{{"Format1", "*.jpg#JPEG Image#IMAGE#TRUE"},
                                                               {"Format2", "*.mp3#MPEG Audio#SOUND#FALSE"},
                                                               {"Format3", "*.avi#Video Clip#VIDEO#FALSE"},
                                                               {"Format4", "*.doc#Word Document#OFFICE#TEST"},
                                                               {"Format5", "*.txt#Text#TEXT#TRUE"},
                                                               {"Format6", "*.xyz#Own Viewer#CUSTOM#TRUE"},
                                                               {"Format7", "*.bad#Malformed"},
                                                               {"Format9", "*.gif#GIF Image#IMAGE#TRUE#extra"},
                                                               {"Format10", "END"},
                                                               {"Format11", "*.png#PNG Image#IMAGE#TRUE"}};
                  check(ProfileFile::writeSection(fileName, "Formats", entries) &&
                            ProfileFile::writeString(fileName, "Other", "False_Extensions", "*.THM;*.JPE;"),
                        "cannot write " + fileName);
              }));
}

void writeFavoritesSeeds(const QString& root, const QTemporaryDir& work) {
    const SeedFolder seeds(root, QStringLiteral("FavoritesListFile"));
    // A non-ASCII path, a relative path, an empty entry and one that is not a path.
    const QStringList entries{"/home/user/Pictures/Alpine Lake.jpg", "relative/Misty Pines.jpg",
                              "/media/photos/été/Düne.png", "", "BLOB#0001"};
    const QByteArray list = writtenBy(work, "list.fvt", [&entries](const QString& fileName) {
        check(FavoritesListFile::write(fileName, entries), "cannot write " + fileName);
    });
    // The first byte picks the kind: .fvt, .m3u, .bkmk, .bmk, .ppl.
    const char* const kinds[] = {"fvt", "m3u", "bkmk", "bmk", "ppl"};
    // Each kind gets the same .fvt body behind its byte, 0 to 4, so every parser starts from one
    // list; char plus QByteArray prepends a single byte.
    for (char kind = 0; kind < 5; ++kind) {
        seeds.add(QStringLiteral("list.%1").arg(QLatin1String(kinds[int(kind)])), kind + list);
    }
    // Byte 1 is m3u in the order above; this body has LF endings, an empty line and no final
    // newline.
    seeds.add("lf-endings.m3u", char(1) + QByteArray("#EXTM3U\n/music/one.mp3\n\n/music/two.mp3"));
}

void writeProfileFileSeeds(const QString& root, const QTemporaryDir& work) {
    const SeedFolder seeds(root, QStringLiteral("ProfileFile"));
    seeds.add("descrip.dat", writtenBy(work, "descrip.dat", [](const QString& fileName) {
                  check(ProfileFile::writeString(fileName, "/home/user/Pictures", "Alpine Lake.jpg",
                                                 "\"Lake at dawn\",\"second line\"") &&
                            ProfileFile::writeString(fileName, "/home/user/Pictures", "Number", "-12px") &&
                            ProfileFile::writeString(fileName, "Other", "Quoted", "'single quotes'") &&
                            ProfileFile::writeString(fileName, "Other", "Wide", "ÄÖÜ – 日本"),
                        "cannot write " + fileName);
              }));
    // Written by hand with a UTF-8 BOM, a comment, CRLF and LF endings mixed, keys that differ
    // only in case, a line without '=', and the section name repeated in another case.
    seeds.add("hand-made.ini", "\xEF\xBB\xBF; comment\r\n[One]\r\nA = 1\r\na=2\r\nno equals\n[one]\nB=\"x\"\n");
}

void writeDescriptionsSeeds(const QString& root) {
    const SeedFolder seeds(root, QStringLiteral("DescriptionsCommaText"));
    const QList<QStringList> descriptions{
        {"Lake at dawn", "second line"}, {""}, {"a", "", "b,c", "say \"cheese\""}, {"tab\there", "Übergröße"}};
    for (int index = 0; index < descriptions.size(); ++index) {
        // The files are named description1.txt to description4.txt, one per list.
        seeds.add(QStringLiteral("description%1.txt").arg(index + 1),
                  DescriptionLinesToCommaText(descriptions[index]).toUtf8());
    }
}

void writeDimensionCacheSeeds(const QString& root, const QTemporaryDir& work) {
    const SeedFolder seeds(root, QStringLiteral("DimensionCache"));
    TCachedDoubleStringList cache;
    cache.SetCacheDirectory(work.path());
    // Keys are an upper-case path, '|' and a number, stored exactly as given.
    cache.Put("/HOME/USER/PICTURES/ALPINE LAKE.JPG|45000.5", "800x600x24bit");
    cache.Put("/HOME/USER/PICTURES/BALL.GIF|45001", "64x64x8bit");
    cache.Flush();  // the cache gathers its writes
    const QString fileName = work.filePath(QString::fromLatin1(TCachedDoubleStringList::kDefaultFilename));
    // The cache chose its own file name in the work folder, so the seed is read back under that
    // name.
    seeds.add(QString::fromLatin1(TCachedDoubleStringList::kDefaultFilename), readAll(fileName));
    QFile::remove(fileName);
}

void writeRegFileSeeds(const QString& root, const QTemporaryDir& work) {
    const SeedFolder seeds(root, QStringLiteral("RegFile"));
    QString exported;
    {
        RegistryStore store(work.filePath("registry.db"));
        const QString key = "SOFTWARE\\Dovrel\\Orvia";
        // Covers a string, an integer, a default value with an empty name that holds quotes and a
        // backslash, and a key under a second root.
        check(store.writeString(RegistryRoot::CurrentUser, key, "Folder", "/home/user/Pictures") &&
                  store.writeInteger(RegistryRoot::CurrentUser, key, "Delay", 10) &&
                  store.writeString(RegistryRoot::CurrentUser, key, "", "default \"quoted\" \\ value") &&
                  store.writeString(RegistryRoot::ClassesRoot, ".fvt", "", "Orvia.Favorites"),
              "cannot write the seed store");
        exported = ExportRegText(store, std::nullopt);
    }
    seeds.add("export.reg", exported.toUtf8());
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The same export as UTF-16LE with a byte-order mark, so the target also gets text in that
    // encoding.
    seeds.add("export-utf16.reg", utf16.encode(exported));
    // Written by hand in REGEDIT4 form: the deletion of a key, the deletion of a value and a dword
    // in hex.
    seeds.add("deletions.reg",
              "REGEDIT4\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Old]\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Orvia]\r\n\"Gone\"=-\r\n\"Hex\"=dword:0000ffff\r\n");
}

void writeRichTextSeeds(const QString& root) {
    const SeedFolder seeds(root, QStringLiteral("RichTextReader"));
    seeds.add("styled.rtf",
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\n"
              "\\pard\\fs28 Plain, {\\b bold}, {\\i italic}, {\\ul underlined}\\par\n"
              "Accents: \\'e9t\\'e9, \\u8364? and \\uc2\\u26085??\\par\n"
              "{\\*\\generator hidden}{\\pict\\bin4 \x01\x02\x03\x04}\\tab end\\line\\~\\-\\_\\{\\}\\\\}");
    seeds.add("utf8.txt", "Plain text with ümlauts\nand two lines\n");
    // The BOM FF FE followed by "Hi\n" in UTF-16LE.
    seeds.add("utf16.txt", QByteArray("\xFF\xFE", 2) + QByteArray("H\0i\0\n\0", 6));
    // The bytes E9, 80, 93 and 94 are not valid UTF-8 here.
    seeds.add("windows-1252.txt", "Caf\xE9 \x80 \x93quoted\x94\r\n");
}

void writePictureSeeds(const QString& root, const QTemporaryDir& work) {
    // The three-frame GIF is also reused below as the Qt GIF seed.
    const QByteArray gif = animatedGif(work, 3);
    SeedFolder(root, QStringLiteral("GifFrameReader")).add("animation.gif", gif);
    // A second SeedFolder for the same target is allowed, since mkpath accepts an existing folder.
    SeedFolder(root, QStringLiteral("GifFrameReader")).add("still.gif", animatedGif(work, 1));

    const SeedFolder jpeg(root, QStringLiteral("JpegPicture"));
    jpeg.add("photo.jpg", jpegEncoded(testPicture(48, 32)));
    // taggedJpeg runs again for ExifMetadata below, writing and tagging a new file each time.
    jpeg.add("tagged.jpg", taggedJpeg(work));
    jpeg.add("grey.jpg", jpegEncoded(testPicture(40, 24).convertToFormat(QImage::Format_Grayscale8)));

    const SeedFolder exif(root, QStringLiteral("ExifMetadata"));
    exif.add("tagged.jpg", taggedJpeg(work));

    // 32x24 stays above the 22-pixel side that LibRaw needs.
    SeedFolder(root, QStringLiteral("RawPicture")).add("sensor.dng", MakeDngSeed(32, 24));

    // The first byte picks the extension: png, bmp, gif, tif, webp, ico, cur, tga, ppm, pgm.
    const SeedFolder qt(root, QStringLiteral("QtPicture"));
    const QImage picture = testPicture(20, 14);
    qt.add("picture.png", char(0) + qtEncoded(picture, "png"));
    qt.add("picture.bmp", char(1) + qtEncoded(picture, "bmp"));
    qt.add("picture.gif", char(2) + gif);
    qt.add("picture.tif", char(3) + qtEncoded(picture, "tiff"));
    qt.add("picture.webp", char(4) + qtEncoded(picture, "webp"));
    // Scaled to 16x16, a square icon size.
    qt.add("picture.ico", char(5) + qtEncoded(picture.scaled(16, 16), "ico"));
    qt.add("picture.ppm", char(8) + qtEncoded(picture, "ppm"));
    qt.add("picture.pgm", char(9) + qtEncoded(picture.convertToFormat(QImage::Format_Grayscale8), "pgm"));
}

}  // namespace

}  // namespace orvia

int main(int argc, char** argv) {
    // Set before the application is made, since Qt chooses the platform then; the tool needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    try {
        // The work folder is removed when it leaves scope, also when a SeedError leaves the try
        // block.
        const QTemporaryDir work;
        orvia::check(work.isValid(), "cannot make a work folder");
        // Each writer throws at its first failure, so the later targets are not written and seeds
        // already written stay in root.
        orvia::writeFormatsFileSeeds(root, work);
        orvia::writeFavoritesSeeds(root, work);
        orvia::writeProfileFileSeeds(root, work);
        orvia::writeDescriptionsSeeds(root);
        orvia::writeDimensionCacheSeeds(root, work);
        orvia::writeRegFileSeeds(root, work);
        orvia::writeRichTextSeeds(root);
        orvia::writePictureSeeds(root, work);
    } catch (const orvia::SeedError& error) {
        std::fprintf(stderr, "fuzz seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
