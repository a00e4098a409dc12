#include "saver/run/GifFrameReader.h"

#include "platform/FileNameBytes.h"
#include "saver/imaging/PictureFileReader.h"
#include "saver/run/RunLog.h"

#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <optional>

namespace orvia {

namespace {

constexpr int kHeaderSize = 13;  // signature and logical screen descriptor
constexpr int kImageDescriptorSize = 9;
constexpr quint8 kExtensionIntroducer = 0x21;
constexpr quint8 kImageSeparator = 0x2C;
constexpr quint8 kTrailer = 0x3B;
constexpr quint8 kGraphicControlLabel = 0xF9;
constexpr quint8 kColourTableFlag = 0x80;

int colourTableBytes(quint8 packedFields) {
    return (packedFields & kColourTableFlag) ? 3 * (1 << ((packedFields & 0x07) + 1)) : 0;
}

bool skipBytes(QIODevice& file, qint64 count) {
    return file.skip(count) == count;
}

// One data sub-block; none when the file ends inside it. An empty block ends a chain.
std::optional<QByteArray> readSubBlock(QIODevice& file) {
    char size = 0;
    if (!file.getChar(&size)) {
        return std::nullopt;
    }
    const QByteArray data = file.read(quint8(size));
    if (data.size() != quint8(size)) {
        return std::nullopt;
    }
    return data;
}

// Passes a chain of sub-blocks; false when the file ends before its terminator.
bool skipSubBlocks(QIODevice& file) {
    char size = 0;
    while (file.getChar(&size)) {
        if (size == 0) {
            return true;
        }
        if (!skipBytes(file, quint8(size))) {
            return false;
        }
    }
    return false;
}

// The delay of a graphic control extension, whose label has been read; none when the file ends inside it.
std::optional<int> readGraphicControlDelay(QIODevice& file) {
    const std::optional<QByteArray> fields = readSubBlock(file);
    if (!fields || !skipSubBlocks(file)) {
        return std::nullopt;
    }
    return fields->size() >= 3 ? quint8(fields->at(1)) | (quint8(fields->at(2)) << 8) : 0;
}

// Passes one picture, whose separator has been read; false when the file ends inside it.
bool skipImage(QIODevice& file) {
    const QByteArray descriptor = file.read(kImageDescriptorSize);
    if (descriptor.size() != kImageDescriptorSize) {
        return false;
    }
    const int lzwCodeSizeByte = 1;
    return skipBytes(file, colourTableBytes(quint8(descriptor.at(8))) + lzwCodeSizeByte) && skipSubBlocks(file);
}

// The delays of the complete frames of a GIF as stored, found by walking its blocks
// without decoding a picture; none when it is no GIF. Qt's reader cannot tell them: it
// reports a frame's delay only after the frame before it and turns 0 into 100 ms.
std::optional<QList<int>> scanFrameDelays(QIODevice& file) {
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() != kHeaderSize || !(header.startsWith("GIF87a") || header.startsWith("GIF89a")) ||
        !skipBytes(file, colourTableBytes(quint8(header.at(10))))) {
        return std::nullopt;
    }
    QList<int> delays;
    int pendingDelay = 0;  // a graphic control extension applies to the picture after it
    char introducer = 0;
    while (file.getChar(&introducer) && quint8(introducer) != kTrailer) {
        if (quint8(introducer) == kImageSeparator) {
            if (!skipImage(file)) {
                break;
            }
            delays.append(pendingDelay);
            pendingDelay = 0;
            continue;
        }
        char label = 0;
        if (quint8(introducer) != kExtensionIntroducer || !file.getChar(&label)) {
            break;
        }
        if (quint8(label) == kGraphicControlLabel) {
            const std::optional<int> delay = readGraphicControlDelay(file);
            if (!delay) {
                break;
            }
            pendingDelay = *delay;
        } else if (!skipSubBlocks(file)) {
            break;
        }
    }
    return delays;
}

}  // namespace

GifFrameReader::GifFrameReader() = default;
GifFrameReader::~GifFrameReader() = default;

bool GifFrameReader::open(const QString& fileName) {
    fileName_ = fileName;
    delays_.clear();
    reader_.reset();
    QFile file;
    if (!OpenFileByName(file, fileName, QIODevice::ReadOnly)) {
        qCWarning(lcGif) << "Cannot open" << fileName << std::strerror(errno);
        return false;
    }
    const std::optional<QList<int>> delays = scanFrameDelays(file);
    if (!delays || delays->isEmpty()) {
        qCWarning(lcGif) << "No complete GIF frame in" << fileName;
        return false;
    }
    delays_ = *delays;
    reopen();
    return true;
}

int GifFrameReader::frameCount() const {
    return int(delays_.size());
}

QImage GifFrameReader::frame(int index) {
    if (index < 0 || index >= frameCount()) {
        qCWarning(lcGif) << "No frame" << index << "in" << fileName_;
        return QImage();
    }
    if (!reader_ || index < nextIndex_) {
        reopen();
    }
    // A GIF frame may draw over the ones before it, so those between are decoded too.
    QImage picture;
    while (nextIndex_ <= index) {
        picture = reader_->reader().read();
        if (picture.isNull()) {
            qCWarning(lcGif) << "Cannot read frame" << nextIndex_ << "of" << fileName_
                             << reader_->reader().errorString();
            reader_.reset();
            return QImage();
        }
        ++nextIndex_;
    }
    return picture;
}

int GifFrameReader::delayHundredths(int index) const {
    return index >= 0 && index < frameCount() ? delays_[index] : 0;
}

void GifFrameReader::reopen() {
    reader_ = std::make_unique<PictureFileReader>(fileName_, QByteArrayLiteral("gif"));
    nextIndex_ = 0;
}

}  // namespace orvia
