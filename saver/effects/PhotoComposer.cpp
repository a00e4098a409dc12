#include "saver/effects/PhotoComposer.h"

#include "saver/effects/EffectsLog.h"
#include "saver/imaging/BoxBlur.h"
#include "saver/imaging/FitRoutines.h"
#include "saver/imaging/ImageProcessing.h"
#include "saver/imaging/PictureFrames.h"
#include "saver/imaging/Resample.h"
#include "saver/imaging/TIEFunctions.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace orvia {

namespace {

constexpr int kPrintMargin = 10;
constexpr int kPrintOutline = 1;
constexpr int kLanczosQuality = 2;
constexpr int kBlurPasses = 3;

QImage withPrintBorder(const QImage& photo) {
    constexpr int kGrowth = kPrintMargin + kPrintOutline;
    QImage print(photo.width() + 2 * kGrowth, photo.height() + 2 * kGrowth, QImage::Format_RGB32);
    print.fill(Qt::black);
    QPainter painter(&print);
    painter.fillRect(print.rect().adjusted(kPrintOutline, kPrintOutline, -kPrintOutline, -kPrintOutline), Qt::white);
    painter.drawImage(kGrowth, kGrowth, photo);
    return print;
}

// A solid rectangle's blurred outline is the product of its blurred width and height,
// so an opaque picture's shadow needs two short blurs instead of one over its area.
struct RectangleShadow {
    QRect area;
    std::vector<int> across;
    std::vector<int> down;

    // The alpha of `band`'s row `y` (canvas coordinates) into `line`.
    void fillRow(QRect band, int y, QRgb* line) const {
        const int downAlpha = down[std::size_t(y - area.top())];
        const int* acrossAlpha = across.data() + (band.left() - area.left());
        for (int x = 0; x < band.width(); ++x) {
            line[x] = qRgba(0, 0, 0, acrossAlpha[x] * downAlpha / 255);
        }
    }
};

void blurPasses(int* values, int length, int boxRadius, std::vector<int>& line) {
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        BoxBlurPass(values, length, 1, boxRadius, line);
    }
}

RectangleShadow rectangleShadow(QRect area, QRect picture, int boxRadius) {
    RectangleShadow shadow{area, std::vector<int>(std::size_t(area.width()), 0),
                           std::vector<int>(std::size_t(area.height()), 0)};
    std::fill_n(shadow.across.begin() + (picture.left() - area.left()), picture.width(), 255);
    std::fill_n(shadow.down.begin() + (picture.top() - area.top()), picture.height(), 255);
    std::vector<int> line;
    blurPasses(shadow.across.data(), area.width(), boxRadius, line);
    blurPasses(shadow.down.data(), area.height(), boxRadius, line);
    return shadow;
}

// The shadow's alpha: the picture's own alpha (`argb`), placed at `pictureAt` in a mask
// over `area` that leaves room for the blur, then blurred by three box passes each way
// (close to a Gaussian).
std::vector<int> outlineShadow(const QImage& argb, QRect area, QPoint pictureAt, int boxRadius) {
    const int width = area.width();
    const int height = area.height();
    std::vector<int> mask(std::size_t(width) * std::size_t(height), 0);
    const QPoint at = pictureAt - area.topLeft();
    for (int y = 0; y < argb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int* target = mask.data() + std::ptrdiff_t(y + at.y()) * width + at.x();
        for (int x = 0; x < argb.width(); ++x) {
            target[x] = qAlpha(source[x]);
        }
    }
    std::vector<int> scratch;
    for (int y = 0; y < height; ++y) {
        blurPasses(mask.data() + std::ptrdiff_t(y) * width, width, boxRadius, scratch);
    }
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        BoxBlurColumns(mask.data(), width, height, boxRadius, scratch);
    }
    return mask;
}

// The outline shadow's row `y` (canvas coordinates) over `band`, clear where the
// picture `argb` at `place` is solid and will cover it.
void fillOutlineRow(const std::vector<int>& mask, QRect area, const QImage& argb, QPoint place, QRect band, int y,
                    QRgb* line) {
    const int* alpha = mask.data() + std::ptrdiff_t(y - area.top()) * area.width() + (band.left() - area.left());
    for (int x = 0; x < band.width(); ++x) {
        line[x] = qRgba(0, 0, 0, alpha[x]);
    }
    const int pictureY = y - place.y();
    if (pictureY < 0 || pictureY >= argb.height()) {
        return;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(pictureY));
    const int from = std::max(band.left(), place.x());
    const int to = std::min(band.right() + 1, place.x() + argb.width());
    for (int x = from; x < to; ++x) {
        if (qAlpha(pixels[x - place.x()]) == 255) {
            line[x - band.left()] = 0;
        }
    }
}

// Black over `band` of the canvas, each row's alpha filled in by `fillRow(y, line)`.
template <typename FillRow>
void darken(QPainter& painter, QRect band, const FillRow& fillRow) {
    QImage shadow(band.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < band.height(); ++y) {
        fillRow(band.top() + y, reinterpret_cast<QRgb*>(shadow.scanLine(y)));
    }
    painter.drawImage(band.topLeft(), shadow);
}

// The size a JPEG photo is drawn at, turned back to the way its file stores it, so that
// the reader decodes no more than that (at 1/2, 1/4 or 1/8 of its size). Other files, a
// photo within the box and one whose header cannot be read ask for the box.
QSize drawnSizeAsStored(const QString& photoFile, QSize box, bool autoOrient) {
    QImageReader reader(photoFile);
    const QSize stored = reader.format() == "jpeg" ? reader.size() : QSize();
    if (!stored.isValid()) {
        return box;
    }
    const bool turned = autoOrient && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize shown = turned ? stored.transposed() : stored;
    const QSize drawn = FitSize(shown.width(), shown.height(), box.width(), box.height(), false, true);
    if (shown.width() <= drawn.width() || shown.height() <= drawn.height()) {
        return box;
    }
    return turned ? drawn.transposed() : drawn;
}

// Pixels as the bitmap file holds them: blue, green, red, without the unused byte. Four
// pixels make three 32-bit words, which is several times faster than byte by byte.
void packBlueGreenRed(const QRgb* pixels, int count, uchar* out) {
    int x = 0;
    for (; x + 4 <= count; x += 4, out += 12) {
        const QRgb* p = pixels + x;
        qToLittleEndian(quint32((p[0] & 0xFFFFFF) | (p[1] << 24)), out);
        qToLittleEndian(quint32(((p[1] >> 8) & 0xFFFF) | (p[2] << 16)), out + 4);
        qToLittleEndian(quint32(((p[2] >> 16) & 0xFF) | (p[3] << 8)), out + 8);
    }
    for (; x < count; ++x) {
        *out++ = uchar(qBlue(pixels[x]));
        *out++ = uchar(qGreen(pixels[x]));
        *out++ = uchar(qRed(pixels[x]));
    }
}

// The canvas as a Windows bitmap file, 24 bits a pixel and bottom row first, made in
// `bytes` (kept from picture to picture, so a screen-sized buffer is not set up anew
// each time) and written over the file in place, which spares the system freeing and
// finding again the pages of a file that is rewritten at the same size every time.
bool writeBitmapFile(const QImage& canvas, const QString& outputFile, QByteArray& bytes) {
    const QImage rgb = canvas.convertToFormat(QImage::Format_RGB32);
    constexpr int kHeaderBytes = 14 + 40;
    const int width = rgb.width();
    const int height = rgb.height();
    const int rowBytes = (width * 3 + 3) & ~3;
    const qsizetype fileBytes = kHeaderBytes + qsizetype(rowBytes) * height;
    bytes.resize(fileBytes);
    uchar* out = reinterpret_cast<uchar*>(bytes.data());
    const auto put16 = [&out](int value) {
        qToLittleEndian(quint16(value), out);
        out += 2;
    };
    const auto put32 = [&out](qint64 value) {
        qToLittleEndian(quint32(value), out);
        out += 4;
    };
    *out++ = 'B';
    *out++ = 'M';
    put32(fileBytes);
    put32(0);
    put32(kHeaderBytes);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(24);
    put32(0);  // not compressed
    put32(fileBytes - kHeaderBytes);
    put32(rgb.dotsPerMeterX());
    put32(rgb.dotsPerMeterY());
    put32(0);
    put32(0);
    for (int y = height - 1; y >= 0; --y) {
        packBlueGreenRed(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), width, out);
        std::fill(out + 3 * width, out + rowBytes, uchar(0));
        out += rowBytes;
    }
    QFile file(outputFile);
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != fileBytes || !file.flush() ||
        !file.resize(fileBytes)) {
        qCWarning(lcCompose) << "cannot write" << outputFile << file.errorString();
        return false;
    }
    return true;
}

}  // namespace

QImage DressPhoto(QImage photo, const PhotoDressing& dressing) {
    if (dressing.grey) {
        photo = ToGrey(photo);
    }
    FitGraphic(photo, dressing.box.width(), dressing.box.height(), ResizeOptions{false, false, kLanczosQuality}, false);
    if (dressing.border == PhotoBorder::WhitePrint) {
        photo = withPrintBorder(photo);
    } else if (dressing.border == PhotoBorder::Frame) {
        AddPictureFrame(photo, dressing.frameFile, -1);
    }
    if (dressing.rotation != 0) {
        photo = Rotate(photo, dressing.rotation, clNone, true);
    }
    return photo;
}

// The picture is drawn over its shadow, so only the shadow that the picture leaves
// showing is worked out and drawn: for an opaque picture the band around it, for one
// with clear parts the shadow's area with nothing where the picture is solid.
void LayWithShadow(QImage& canvas, const QImage& picture, QPoint place, int radius, int offset) {
    const int boxRadius = std::max(1, (radius + 1) / 2);
    const int reach = kBlurPasses * boxRadius;
    const QRect pictureArea(place, picture.size());
    const QRect shadowArea = pictureArea.translated(offset, offset).adjusted(-reach, -reach, reach, reach);
    QPainter painter(&canvas);
    if (!picture.hasAlphaChannel()) {
        const RectangleShadow shadow = rectangleShadow(shadowArea, pictureArea.translated(offset, offset), boxRadius);
        const QRegion showing = QRegion(shadowArea).subtracted(pictureArea).intersected(canvas.rect());
        for (const QRect& band : showing) {
            darken(painter, band, [&](int y, QRgb* line) { shadow.fillRow(band, y, line); });
        }
    } else {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        const std::vector<int> mask = outlineShadow(argb, shadowArea, place + QPoint(offset, offset), boxRadius);
        const QRect band = shadowArea.intersected(canvas.rect());
        darken(painter, band, [&](int y, QRgb* line) { fillOutlineRow(mask, shadowArea, argb, place, band, y, line); });
    }
    painter.drawImage(place, picture);
}

PhotoComposer::PhotoComposer(TIEFunctions& images, RandomDraw random) : images_(images), random_(std::move(random)) {}

bool PhotoComposer::ComposePhoto(QImage& canvas, const QString& photoFile, const PhotoPlacement& placement,
                                 const PhotoDressing& dressing, const QString& outputFile) {
    TImageIO io;
    io.image = std::move(decoded_);  // lends its buffer to the decoder
    try {
        const QSize wanted = drawnSizeAsStored(photoFile, dressing.box, dressing.autoOrient);
        images_.LoadImageForDisplay(io, photoFile, dressing.autoOrient, true, wanted.width(), wanted.height());
    } catch (const std::exception& error) {
        qCInfo(lcCompose) << "cannot read" << photoFile << error.what();
        return false;
    }
    decoded_ = std::move(io.image);
    const QImage dressed = DressPhoto(decoded_, dressing);
    const QPoint place = placement.centred
                             ? CentredPlacement(canvas.size(), dressed.size(), placement.screenWidth, random_)
                             : RandomPlacement(canvas.size(), dressed.size(), random_);
    LayWithShadow(canvas, dressed, place, dressing.shadowRadius, dressing.shadowOffset);
    if (!writeBitmapFile(canvas, outputFile, bitmapFile_)) {
        return false;
    }
    return true;
}

}  // namespace orvia
