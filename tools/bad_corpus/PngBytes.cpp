#include "tools/bad_corpus/PngBytes.h"

#include <QtEndian>

#include <zlib.h>
#include <stdexcept>

namespace orvia {

namespace {

constexpr qsizetype kPngSignatureSize = 8;
constexpr qsizetype kHeaderChunkSize = 4 + 4 + 13 + 4;
constexpr qint64 kBlockSize = 1 << 20;

QByteArray bigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray headerData(quint32 width, quint32 height, char colourType) {
    QByteArray data = bigEndian32(width) + bigEndian32(height);
    return data.append(char(8)).append(colourType).append(3, '\0');
}

// One raw deflate block of `size` zeros, ended by a full flush, so that copies of it
// can follow each other; then the bytes that end the stream.
std::pair<QByteArray, QByteArray> zeroBlockAndEnd(qint64 size) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib cannot start a deflate stream");
    }
    QByteArray zeros(size, '\0');
    QByteArray out(size, '\0');
    const auto deflateInto = [&](int flush, qsizetype inputSize) {
        stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
        stream.avail_in = uInt(inputSize);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        return out.left(out.size() - qsizetype(stream.avail_out));
    };
    const QByteArray block = deflateInto(Z_FULL_FLUSH, zeros.size());
    const QByteArray end = deflateInto(Z_FINISH, 0);
    deflateEnd(&stream);
    return {block, end};
}

}  // namespace

QByteArray PngChunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray body = type + data;
    const auto checksum = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    return bigEndian32(quint32(data.size())) + body + bigEndian32(checksum);
}

QByteArray WithClaimedPngSize(const QByteArray& png, quint32 width, quint32 height) {
    const char colourType = png[kPngSignatureSize + 8 + 9];
    return png.left(kPngSignatureSize) + PngChunk("IHDR", headerData(width, height, colourType)) +
           png.mid(kPngSignatureSize + kHeaderChunkSize);
}

QByteArray DecompressionBombPng(quint32 width, quint32 height) {
    // Every row is a filter byte 0 and `width` black pixels: zeros throughout.
    const qint64 rawSize = qint64(width + 1) * height;
    if (rawSize % kBlockSize != 0) {
        throw std::invalid_argument("the rows do not fill whole blocks");
    }
    const auto [block, end] = zeroBlockAndEnd(kBlockSize);
    QByteArray stream = QByteArray::fromHex("78da");
    for (qint64 i = 0; i < rawSize / kBlockSize; ++i) {
        stream.append(block);
    }
    stream.append(end);
    // The Adler-32 of n zeros: the sum stays 1, the sum of sums is n.
    stream.append(bigEndian32(quint32((rawSize % 65521) << 16 | 1)));
    return QByteArray::fromHex("89504e470d0a1a0a") + PngChunk("IHDR", headerData(width, height, 0)) +
           PngChunk("IDAT", stream) + PngChunk("IEND", {});
}

}  // namespace orvia
