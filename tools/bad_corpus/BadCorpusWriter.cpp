/*
 * Builds the corpus in the order write() lists, each step putting files under folder_. folder()
 * makes a sub-folder and returns its relative name, so a step can make a folder and name a file in
 * it in one expression. add() and addByRawName() write each file with POSIX open and write. The
 * damaged files are cut or bit-flipped copies of the encodings validFiles() returns. Every failure
 * becomes a CorpusError through check() or encoded(). makeRemovable() undoes the two steps that
 * stop a recursive delete: the folder with no permissions and the name Qt cannot spell.
 */
#include "tools/bad_corpus/BadCorpusWriter.h"

#include "tools/bad_corpus/GifBytes.h"
#include "tools/bad_corpus/PngBytes.h"
#include "tools/fuzz_seeds/DngSeed.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace orvia {

namespace {

// writeUnreadable() and makeRemovable() both use this path, so the folder whose permissions are
// taken is the same one that gets them back.
const QString kUnreadableFolder = QStringLiteral("unreadable/folder.d");
// writeAwkwardNames() creates this exact byte sequence and makeRemovable() unlinks it, so both
// must use this constant and never a QString copy of it.
const QByteArray kNotUtf8Name = "names/not-utf8-\xff\xfe\xc3(.jpg";

// Turns a false result into a CorpusError whose message ends with the text for whatever errno
// holds at the time of the call.
void check(bool ok, const QString& what) {
    if (!ok) {
        throw CorpusError(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    }
}

// A quality of -1 leaves the writer's default. The QBuffer appends straight into `bytes`, so the
// result is the whole encoded file.
QByteArray encoded(const QImage& picture, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        throw CorpusError(QStringLiteral("cannot encode a %1 picture: %2").arg(format, writer.errorString()));
    }
    return bytes;
}

// Where a JPEG's frame header keeps the picture's height and width.
qsizetype frameHeaderSizeOffset(const QByteArray& jpeg) {
    // The markers are tried in this order, and the first one found anywhere in the file wins, not
    // the earliest in the file.
    for (const char* marker : {"\xFF\xC0", "\xFF\xC1", "\xFF\xC2"}) {
        if (const qsizetype at = jpeg.indexOf(QByteArray(marker, 2)); at >= 0) {
            // Five bytes past the marker are 2 marker bytes, 2 segment-length bytes and 1
            // precision byte. Next come the 16-bit big-endian height and then width, which
            // writeHugeClaims() overwrites.
            return at + 5;
        }
    }
    throw CorpusError(QStringLiteral("the JPEG encoder wrote no frame header"));
}

// Four colours moving across `size`, one pattern per `index`.
QByteArray framePixels(QSize size, int index) {
    QByteArray pixels;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Each value is a palette index from 0 to 3 in four-pixel stripes. For index 0 at (5,
            // 9): (1 + 2) % 4 = 3. A higher index moves the stripes along x, so frames differ.
            pixels.append(char(((x + index) / 4 + (y / 4)) % 4));
        }
    }
    return pixels;
}

QByteArray animatedGif(int frameCount, QSize screen, QSize frameSize) {
    QList<GifFrame> frames;
    // Frames are tiled across the screen and wrap back to the top-left. With a 64x64 screen and
    // 8x8 frames, across = down = 8, and frame 70 lands in column 6, row 0. When the frame fills
    // the screen, every frame sits at the origin.
    const int across = screen.width() / frameSize.width();
    const int down = screen.height() / frameSize.height();
    for (int i = 0; i < frameCount; ++i) {
        const QPoint at((i % across) * frameSize.width(), (i / across % down) * frameSize.height());
        frames.append({QRect(at, frameSize), framePixels(frameSize, i)});
    }
    return MakeGif(screen, frames);
}

// Lengths to cut a file of `size` bytes to: the first bytes of its header, then its
// quarters, and all but its last byte.
QList<qsizetype> cutLengths(qsizetype size) {
    // For size 1000 this gives 1, 2, 8, 33, 100, 400, 250, 500, 750 and 999. For size 5, lengths
    // at or past the size and repeats drop out, which leaves 1, 2, 3 and 4.
    QList<qsizetype> lengths;
    for (const qsizetype length : {qsizetype(1), qsizetype(2), qsizetype(8), qsizetype(33), qsizetype(100),
                                   qsizetype(400), size / 4, size / 2, size * 3 / 4, size - 1}) {
        if (length < size && !lengths.contains(length)) {
            lengths.append(length);
        }
    }
    return lengths;
}

}  // namespace

BadCorpusWriter::BadCorpusWriter(QString folder) : folder_(std::move(folder)) {}

void BadCorpusWriter::write() {
    // mkpath also succeeds when the folder exists. Files from an earlier run with the same names
    // are overwritten because addByRawName() truncates.
    check(QDir().mkpath(folder_), "cannot make " + folder_);
    writeGoodPhotos();
    writeTruncations();
    writeFlippedBytes();
    writeWrongExtensions();
    writeEmptyFiles();
    writeHugeClaims();
    writeManyFrames();
    writeBombs();
    writeNonFiles();
    writeUnreadable();
    writeLinkLoops();
    writeAwkwardNames();
}

// The hue steps by 37 degrees per index, so neighbouring indices differ. The sun cycles through
// five horizontal places, and the hill offsets depend on index + 3.
QImage BadCorpusWriter::goodPhoto(int index, QSize size) {
    QImage photo(size, QImage::Format_RGB32);
    QPainter painter(&photo);
    const int hue = (index * 37) % 360;
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 160, 200));
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 60, 250));
    painter.fillRect(photo.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 120));
    const int sun = size.height() / 6;
    painter.drawEllipse(QPoint(size.width() * (1 + index % 5) / 6, size.height() / 4), sun, sun);
    painter.setBrush(QColor::fromHsv((hue + 120) % 360, 180, 90));
    QPolygon hills;
    hills << QPoint(0, size.height());
    for (int x = 0; x <= size.width(); x += size.width() / 8) {
        hills << QPoint(x, size.height() * 2 / 3 + ((x * (index + 3)) % (size.height() / 5)));
    }
    hills << QPoint(size.width(), size.height());
    painter.drawPolygon(hills);
    return photo;
}

// Only the relative name is returned because add() puts folder_ in front of whatever name it is
// given.
QString BadCorpusWriter::folder(const QString& name) const {
    check(QDir().mkpath(folder_ + u'/' + name), "cannot make " + name);
    return name;
}

// encodeName gives the bytes the file system uses for this name. Names Qt can spell go through
// here, and the rest go straight to addByRawName().
void BadCorpusWriter::add(const QString& name, const QByteArray& bytes) const {
    addByRawName(QFile::encodeName(name), bytes);
}

// Names that are not valid UTF-8 cannot pass through a QString, so files are made from
// their bytes.
void BadCorpusWriter::addByRawName(const QByteArray& name, const QByteArray& bytes) const {
    // Mode 0644 and O_TRUNC let the same name be written again. A short write counts as a failure
    // just like an error does.
    const QByteArray path = QFile::encodeName(folder_) + '/' + name;
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    check(file >= 0, "cannot make " + QString::fromLocal8Bit(path));
    const bool written = ::write(file, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(file);
    check(written, "cannot write " + QString::fromLocal8Bit(path));
}

// The list is rebuilt on every call. goodPhoto() and the encoders are given fixed inputs, so
// writeTruncations() and writeFlippedBytes() damage copies of the same pictures.
QList<std::pair<QString, QByteArray>> BadCorpusWriter::validFiles() const {
    QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("jpg"), encoded(goodPhoto(1, {640, 480}), "jpg", 85)},
        {QStringLiteral("png"), encoded(goodPhoto(2, {320, 240}), "png")},
        {QStringLiteral("gif"), animatedGif(6, {64, 64}, {64, 64})},
        {QStringLiteral("dng"), MakeDngSeed(64, 48)},
    };
    // A TIFF entry exists only where Qt has a TIFF writer, so the cut and flipped sets have no
    // .tif files otherwise.
    if (QImageWriter::supportedImageFormats().contains("tiff")) {
        files.append({QStringLiteral("tif"), encoded(goodPhoto(3, {320, 240}), "tiff")});
    }
    return files;
}

// Good photos sit at the top and two levels down, so a run that walks sub-folders has something to
// show in both places.
void BadCorpusWriter::writeGoodPhotos() {
    constexpr int kGoodPhotos = 4;
    for (int i = 0; i < kGoodPhotos; ++i) {
        add(QStringLiteral("good-%1.jpg").arg(i), encoded(goodPhoto(i, {1024, 768}), "jpg", 85));
    }
    add(folder(QStringLiteral("sub/deeper")) + QStringLiteral("/good-deep.jpg"),
        encoded(goodPhoto(9, {800, 600}), "jpg", 85));
}

void BadCorpusWriter::writeTruncations() {
    // The return value is ignored here: the call only makes sure the folder exists before add()
    // writes into it.
    folder(QStringLiteral("truncated"));
    const auto files = validFiles();
    // Only this step records the missing TIFF writer. writeFlippedBytes() leaves the TIFF files
    // out without a note.
    if (!QImageWriter::supportedImageFormats().contains("tiff")) {
        notes_.append(QStringLiteral("no TIFF writer in Qt here: no cut TIFF files"));
    }
    for (const auto& [extension, bytes] : files) {
        for (const qsizetype length : cutLengths(bytes.size())) {
            // Lengths are zero-padded to six digits, as in cut-000033.png, so the names sort by
            // how much of the file is left.
            add(QStringLiteral("truncated/cut-%1.%2").arg(length, 6, 10, QLatin1Char('0')).arg(extension),
                bytes.left(length));
        }
    }
}

void BadCorpusWriter::writeFlippedBytes() {
    folder(QStringLiteral("flipped"));
    // A fixed seed makes every corpus flip the same bits.
    QRandomGenerator random(15);
    for (const auto& [extension, bytes] : validFiles()) {
        for (const int flips : {1, 4, 16, 64}) {
            QByteArray damaged = bytes;
            // The first bytes stay, so the file is still taken for what it was.
            for (int i = 0; i < flips; ++i) {
                const auto at = qsizetype(random.bounded(4, int(damaged.size())));
                // XOR with one shifted bit changes exactly one bit. If a later flip hits the same
                // bit, it changes it back.
                damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
            }
            // Each count from 1 to 64 gives its own file per extension, starting again from the
            // intact bytes.
            add(QStringLiteral("flipped/flipped-%1.%2").arg(flips).arg(extension), damaged);
        }
    }
}

void BadCorpusWriter::writeWrongExtensions() {
    folder(QStringLiteral("wrong-extension"));
    // In each file the contents and the extension disagree, as the names show: a real picture
    // under another type's extension, or plain text under a picture's.
    add(QStringLiteral("wrong-extension/png-named.jpg"), encoded(goodPhoto(4, {320, 240}), "png"));
    add(QStringLiteral("wrong-extension/jpeg-named.png"), encoded(goodPhoto(5, {320, 240}), "jpg", 85));
    add(QStringLiteral("wrong-extension/gif-named.tif"), animatedGif(2, {32, 32}, {32, 32}));
    add(QStringLiteral("wrong-extension/text-named.gif"), "This is a letter, not a picture.\n");
    add(QStringLiteral("wrong-extension/text-named.dng"), "Not a camera file either.\n");
}

void BadCorpusWriter::writeEmptyFiles() {
    for (const char* extension : {"jpg", "png", "gif", "tif", "dng", "svg", "txt"}) {
        // `{}` is an empty QByteArray, so every one of these files has zero bytes.
        add(QStringLiteral("empty.%1").arg(QLatin1String(extension)), {});
    }
}

void BadCorpusWriter::writeHugeClaims() {
    folder(QStringLiteral("huge"));
    // 65535 is the largest value the 16-bit size fields of JPEG, PNG and GIF can hold.
    constexpr quint16 kHuge = 65535;
    QByteArray jpeg = encoded(goodPhoto(6, {320, 240}), "jpg", 85);
    const qsizetype size = frameHeaderSizeOffset(jpeg);
    // The scan data still describes 320x240 pixels, so only the header claims the huge size.
    qToBigEndian(kHuge, jpeg.data() + size);
    qToBigEndian(kHuge, jpeg.data() + size + 2);
    add(QStringLiteral("huge/claims-65535.jpg"), jpeg);
    add(QStringLiteral("huge/claims-65535.png"),
        WithClaimedPngSize(encoded(goodPhoto(7, {320, 240}), "png"), kHuge, kHuge));
    // Both the screen and the frame claim 65535 x 65535, but only three pixel indices are encoded.
    add(QStringLiteral("huge/claims-65535.gif"), MakeGif({kHuge, kHuge}, {{QRect(0, 0, kHuge, kHuge), "\1\2\3"}}));
}

void BadCorpusWriter::writeManyFrames() {
    constexpr int kFrames = 3000;
    // With 8x8 frames on a 64x64 screen, the 3000 frames cycle through 64 tile positions.
    add(QStringLiteral("many-frames.gif"), animatedGif(kFrames, {64, 64}, {8, 8}));
}

void BadCorpusWriter::writeBombs() {
    folder(QStringLiteral("bombs"));
    // 65535 x 32768 grey pixels: 2 GiB of pixels in some 2 MB.
    add(QStringLiteral("bombs/inflates-to-2-GiB.png"), DecompressionBombPng(65535, 32768));
    // 20,000 nested groups crash ImageMagick's SVG reader (in libxml2): only the reader
    // module's own process may go down with it.
    constexpr int kDepth = 20000;
    // The nesting is built by repeating the opening and closing tags kDepth times, so the tags
    // balance.
    add(QStringLiteral("bombs/nested-groups.svg"),
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)" + QByteArray("<g>").repeated(kDepth) +
            R"(<rect width="9" height="9"/>)" + QByteArray("</g>").repeated(kDepth) + "</svg>");
}

void BadCorpusWriter::writeNonFiles() {
    // `special` is absolute, while folder() returns only the relative part that is joined to it
    // here.
    const QString special = folder_ + u'/' + folder(QStringLiteral("not-files"));
    // The folder's name ends in .jpg, and it holds a good photo of its own.
    add(folder(QStringLiteral("not-files/folder.jpg")) + QStringLiteral("/good-inside.jpg"),
        encoded(goodPhoto(8, {640, 480}), "jpg", 85));
    const QByteArray fifo = QFile::encodeName(special + QStringLiteral("/fifo.jpg"));
    // A FIFO named like a picture blocks any reader that opens it until a writer comes.
    check(::mkfifo(fifo.constData(), 0644) == 0, "cannot make the FIFO " + special);
    // A socket's file stays after the socket is closed; nobody listens on it then.
    const QByteArray socketName = QFile::encodeName(special + QStringLiteral("/socket.png"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero. The address starts zeroed and only the name's
    // bytes are copied, so the test is strict.
    check(size_t(socketName.size()) < sizeof(address.sun_path), "the socket's path is too long: " + special);
    std::memcpy(address.sun_path, socketName.constData(), size_t(socketName.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    check(socket >= 0, "cannot make a socket");
    // bind creates the socket file in the folder, and closing the socket does not remove it.
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    check(bound, "cannot bind a socket in " + special);
}

void BadCorpusWriter::writeUnreadable() {
    folder(QStringLiteral("unreadable"));
    // The same photo goes in both places, so a reader that gets past the permissions finds a good
    // picture.
    const QByteArray photo = encoded(goodPhoto(10, {640, 480}), "jpg", 85);
    add(QStringLiteral("unreadable/no-permission.jpg"), photo);
    add(folder(kUnreadableFolder) + QStringLiteral("/inside.jpg"), photo);
    // Permissions are taken only after both files are written, because nothing could be made
    // inside a folder with mode 0.
    for (const QString& name : {QStringLiteral("unreadable/no-permission.jpg"), kUnreadableFolder}) {
        const QByteArray path = QFile::encodeName(folder_ + u'/' + name);
        check(::chmod(path.constData(), 0) == 0, "cannot take the permissions of " + name);
    }
}

void BadCorpusWriter::makeRemovable(const QString& folder) {
    ::chmod(QFile::encodeName(folder + u'/' + kUnreadableFolder).constData(), 0755);
    ::unlink((QFile::encodeName(folder) + '/' + kNotUtf8Name).constData());
}

// Link targets are relative, so each one resolves inside links/. The result is two links pointing
// at each other, one pointing at itself, and two folder cycles through ".." and ".".
void BadCorpusWriter::writeLinkLoops() {
    const QString links = folder_ + u'/' + folder(QStringLiteral("links"));
    const auto link = [&](const QString& target, const QString& name) {
        // QFile::link fails if the name exists, so writing into a corpus folder that already has
        // these links throws.
        check(QFile::link(target, links + u'/' + name), "cannot link " + name);
    };
    link(QStringLiteral("loop-b.jpg"), QStringLiteral("loop-a.jpg"));
    link(QStringLiteral("loop-a.jpg"), QStringLiteral("loop-b.jpg"));
    link(QStringLiteral("self.png"), QStringLiteral("self.png"));
    link(QStringLiteral(".."), QStringLiteral("parent"));
    link(QStringLiteral("."), QStringLiteral("itself"));
}

void BadCorpusWriter::writeAwkwardNames() {
    folder(QStringLiteral("names"));
    const QByteArray photo = encoded(goodPhoto(11, {640, 480}), "jpg", 85);
    add(QStringLiteral("names/new\nline.jpg"), photo);
    addByRawName(kNotUtf8Name, photo);
    // The name is 251 x's plus ".jpg", which makes one name component of 255 bytes.
    add(QStringLiteral("names/") + QString(251, u'x') + QStringLiteral(".jpg"), photo);
    // 255 bytes of two-byte letters and the extension.
    add(QStringLiteral("names/") + QString(125, QChar(0x00E9)) + QStringLiteral("x.jpg"), photo);
}

}  // namespace orvia
