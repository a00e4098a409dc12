/*
 * Builds GIF89a files by hand from frames of palette indices, without an encoder, so a header can
 * claim any size whatever pixels follow. MakeGif() writes the header, a four-colour global palette
 * and a repeat extension. For each frame it writes a control block, an image descriptor and the
 * output of imageData(). imageData() sends every pixel as a literal LZW code through CodeWriter
 * and splits the packed bits into length-prefixed sub-blocks.
 */
#include "tools/bad_corpus/GifBytes.h"

namespace orvia {

namespace {

// With a minimum code size of 2, GIF fixes the clear code at 4 and the end code at 5, and codes
// start 3 bits wide.
constexpr int kClearCode = 4;
constexpr int kEndCode = 5;
constexpr int kCodeBits = 3;
constexpr int kMinimumCodeSize = 2;

void appendLittleEndian16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

// Packs codes least significant bit first, as GIF's LZW stream wants them.
class CodeWriter {
public:
    // For example, putting 4 and then 1 fills bits 0 to 5 of a new byte with 0, 0, 1, 1, 0, 0,
    // which gives 0x0C. A fresh byte starts whenever used_ wraps to 0.
    void put(int code) {
        for (int bit = 0; bit < kCodeBits; ++bit) {
            if (used_ == 0) {
                bytes_.append('\0');
            }
            if (code & (1 << bit)) {
                bytes_.back() = char(bytes_.back() | (1 << used_));
            }
            used_ = (used_ + 1) % 8;
        }
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    int used_ = 0;
};

QByteArray imageData(const QByteArray& pixels) {
    CodeWriter codes;
    for (qsizetype i = 0; i < pixels.size(); ++i) {
        // A clear code before every second pixel keeps the decoder's table below eight entries, so
        // every code stays kCodeBits wide.
        if (i % 2 == 0) {
            codes.put(kClearCode);
        }
        // Masking keeps each pixel within the four palette entries.
        codes.put(pixels[i] & 3);
    }
    codes.put(kEndCode);
    QByteArray data(1, char(kMinimumCodeSize));
    const QByteArray& packed = codes.bytes();
    // GIF data comes in sub-blocks of at most 255 bytes, each led by its length.
    for (qsizetype start = 0; start < packed.size(); start += 255) {
        const QByteArray block = packed.mid(start, 255);
        data.append(char(block.size())).append(block);
    }
    // A zero-length sub-block ends the frame's data.
    return data.append('\0');
}

}  // namespace

// Each frame's pixel count should match its area's width times its height.
QByteArray MakeGif(QSize screen, const QList<GifFrame>& frames) {
    QByteArray gif("GIF89a");
    appendLittleEndian16(gif, screen.width());
    appendLittleEndian16(gif, screen.height());
    gif.append(char(0x81)).append('\0').append('\0');  // a global palette of four colours
    gif.append(
        QByteArray::fromHex("000000"
                            "ff8000"
                            "2080ff"
                            "ffffff"));
    gif.append(QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" +
               QByteArray::fromHex("030100"
                                   "0000"));
    for (const GifFrame& frame : frames) {
        gif.append(
            QByteArray::fromHex("21f904"
                                "04"));  // leave each frame in place
        appendLittleEndian16(gif, frame.delayCentiseconds);
        gif.append(QByteArray::fromHex("0000"));
        // This byte starts the frame's image descriptor.
        gif.append(char(0x2C));
        appendLittleEndian16(gif, frame.area.x());
        appendLittleEndian16(gif, frame.area.y());
        appendLittleEndian16(gif, frame.area.width());
        appendLittleEndian16(gif, frame.area.height());
        // A zero packed byte means the frame has no local palette and is not interlaced.
        gif.append('\0');
        gif.append(imageData(frame.pixels));
    }
    // This byte is the GIF trailer.
    return gif.append(char(0x3B));
}

}  // namespace orvia
