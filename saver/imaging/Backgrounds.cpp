#include "saver/imaging/Backgrounds.h"

#include "platform/OrviaError.h"
#include "saver/imaging/BoxBlur.h"
#include "saver/imaging/ImagingLog.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace orvia {

namespace {

QColor paintColour(TColor colour) {
    const QColor result = ColorToQColor(colour);
    return result.isValid() ? result : QColor(Qt::transparent);
}

// One box blur pass along each of `lines` rows (`step` 1) or columns (`step` the line
// length) of an alpha mask.
void boxBlurPass(std::vector<int>& mask, int length, int lines, int step, int lineStep, int radius) {
    std::vector<int> scratch;
    for (int l = 0; l < lines; ++l) {
        BoxBlurPass(mask.data() + std::size_t(l) * lineStep, length, step, radius, scratch);
    }
}

// A black shadow of `shape` on a canvas of `size`, blurred by three box passes, which
// comes close to a Gaussian of the given radius.
QImage softShadow(const QSize& size, const QRect& shape, int radius) {
    const int width = size.width();
    const int height = size.height();
    std::vector<int> mask(std::size_t(width) * height, 0);
    for (int y = shape.top(); y <= shape.bottom(); ++y) {
        std::fill_n(mask.begin() + std::ptrdiff_t(y) * width + shape.left(), shape.width(), 255);
    }
    const int boxRadius = std::max(1, radius / 3);  // three passes reach `radius` pixels
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(mask, width, height, 1, width, boxRadius);
        boxBlurPass(mask, height, width, width, 1, boxRadius);
    }
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const int* alpha = mask.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            line[x] = qRgba(0, 0, 0, alpha[x]);
        }
    }
    return shadow;
}

}  // namespace

void FillBackground(QImage& bitmap, bool useColour, const QString& imageFile, TColor colour2, TColor colour1) {
    if (!useColour && !imageFile.isEmpty()) {
        TileImageFile(bitmap, imageFile);
        return;
    }
    QPainter painter(&bitmap);
    painter.fillRect(bitmap.rect(), paintColour(colour1));
    if (colour2 != colour1) {
        QLinearGradient gradient(0, 0, 0, bitmap.height());
        gradient.setColorAt(0, paintColour(colour1));
        gradient.setColorAt(1, paintColour(colour2));
        painter.fillRect(bitmap.rect(), gradient);
    }
}

void TileBitmap(QImage& target, const QImage& tile) {
    if (tile.isNull()) {
        throw OrviaError(QStringLiteral("Invalid Source Bitmap"));
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < target.height(); y += tile.height()) {
        for (int x = 0; x < target.width(); x += tile.width()) {
            painter.drawImage(x, y, tile);
        }
    }
}

bool TileImageFile(QImage& target, const QString& imageFile) {
    QImageReader reader(imageFile);
    const QImage tile = reader.read();
    if (tile.isNull()) {
        qCWarning(lcBackgrounds) << "Cannot read the tile" << imageFile << reader.errorString();
        return false;
    }
    TileBitmap(target, tile);
    return true;
}

void AddSoftShadowBorder(QImage& bitmap, int radius, TColor backColour, int offset) {
    const QRect photo = bitmap.rect();
    const QRect shadowShape = photo.translated(offset, offset);
    const QRect reach = shadowShape.adjusted(-radius, -radius, radius, radius);
    const QRect canvasArea = photo.united(reach);
    const QPoint origin = -canvasArea.topLeft();
    QImage canvas(canvasArea.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(paintColour(backColour));
    QPainter painter(&canvas);
    painter.drawImage(0, 0, softShadow(canvas.size(), shadowShape.translated(origin), radius));
    painter.drawImage(origin, bitmap);
    painter.end();
    bitmap = backColour == clNone ? canvas : canvas.convertToFormat(QImage::Format_RGB32);
}

}  // namespace orvia
