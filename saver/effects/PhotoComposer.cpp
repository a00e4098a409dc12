#include "saver/effects/PhotoComposer.h"

#include "saver/effects/EffectsLog.h"
#include "saver/imaging/BoxBlur.h"
#include "saver/imaging/ImageProcessing.h"
#include "saver/imaging/PictureFrames.h"
#include "saver/imaging/Resample.h"
#include "saver/imaging/TIEFunctions.h"

#include <QImageWriter>
#include <QPainter>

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

void blurPasses(int* values, int length, std::ptrdiff_t step, int boxRadius, std::vector<int>& line) {
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        BoxBlurPass(values, length, step, boxRadius, line);
    }
}

// A solid rectangle's blurred outline is the product of its blurred width and height,
// so an opaque picture's shadow needs two short blurs instead of one over its area.
std::vector<int> rectangleShadowMask(QSize maskSize, QPoint at, QSize picture, int boxRadius) {
    const int width = maskSize.width();
    const int height = maskSize.height();
    std::vector<int> across(std::size_t(width), 0);
    std::vector<int> down(std::size_t(height), 0);
    std::fill_n(across.begin() + at.x(), picture.width(), 255);
    std::fill_n(down.begin() + at.y(), picture.height(), 255);
    std::vector<int> line;
    blurPasses(across.data(), width, 1, boxRadius, line);
    blurPasses(down.data(), height, 1, boxRadius, line);
    std::vector<int> mask(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        int* row = mask.data() + std::ptrdiff_t(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x] = across[std::size_t(x)] * down[std::size_t(y)] / 255;
        }
    }
    return mask;
}

// The shadow's alpha: the picture's own alpha, placed at `at` in a mask that leaves
// room for the blur, then blurred by three box passes each way (close to a Gaussian).
std::vector<int> shadowMask(const QImage& picture, QSize maskSize, QPoint at, int boxRadius) {
    if (!picture.hasAlphaChannel()) {
        return rectangleShadowMask(maskSize, at, picture.size(), boxRadius);
    }
    const int width = maskSize.width();
    const int height = maskSize.height();
    std::vector<int> mask(std::size_t(width) * std::size_t(height), 0);
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int* target = mask.data() + std::ptrdiff_t(y + at.y()) * width + at.x();
        for (int x = 0; x < argb.width(); ++x) {
            target[x] = qAlpha(source[x]);
        }
    }
    std::vector<int> line;
    for (int y = 0; y < height; ++y) {
        blurPasses(mask.data() + std::ptrdiff_t(y) * width, width, 1, boxRadius, line);
    }
    for (int x = 0; x < width; ++x) {
        blurPasses(mask.data() + x, height, width, boxRadius, line);
    }
    return mask;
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

void LayWithShadow(QImage& canvas, const QImage& picture, QPoint place, int radius, int offset) {
    const int boxRadius = std::max(1, (radius + 1) / 2);
    const int reach = kBlurPasses * boxRadius;
    const QPoint shadowAt = place + QPoint(offset, offset) - QPoint(reach, reach);
    const QSize shadowSize = picture.size() + QSize(2 * reach, 2 * reach);
    const std::vector<int> mask = shadowMask(picture, shadowSize, QPoint(reach, reach), boxRadius);
    QImage shadow(shadowSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shadowSize.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const int* alpha = mask.data() + std::ptrdiff_t(y) * shadowSize.width();
        for (int x = 0; x < shadowSize.width(); ++x) {
            line[x] = qRgba(0, 0, 0, alpha[x]);
        }
    }
    QPainter painter(&canvas);
    painter.drawImage(shadowAt, shadow);
    painter.drawImage(place, picture);
}

PhotoComposer::PhotoComposer(TIEFunctions& images, RandomDraw random) : images_(images), random_(std::move(random)) {}

bool PhotoComposer::ComposePhoto(QImage& canvas, const QString& photoFile, const PhotoPlacement& placement,
                                 const PhotoDressing& dressing, const QString& outputFile) {
    QImage photo;
    try {
        TImageIO io;
        images_.LoadImageForDisplay(io, photoFile, dressing.autoOrient, true, dressing.box.width(),
                                    dressing.box.height());
        photo = std::move(io.image);
    } catch (const std::exception& error) {
        qCInfo(lcCompose) << "cannot read" << photoFile << error.what();
        return false;
    }
    const QImage dressed = DressPhoto(std::move(photo), dressing);
    const QPoint place = placement.centred
                             ? CentredPlacement(canvas.size(), dressed.size(), placement.screenWidth, random_)
                             : RandomPlacement(canvas.size(), dressed.size(), random_);
    LayWithShadow(canvas, dressed, place, dressing.shadowRadius, dressing.shadowOffset);
    QImageWriter writer(outputFile, "bmp");
    if (!writer.write(canvas)) {
        qCWarning(lcCompose) << "cannot write" << outputFile << writer.errorString();
        return false;
    }
    return true;
}

}  // namespace orvia
