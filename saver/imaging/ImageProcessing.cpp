#include "saver/imaging/ImageProcessing.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace orvia {

namespace {

QImage asRgb32Family(const QImage& picture) {
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QColor paintColour(TColor colour) {
    const QColor result = ColorToQColor(colour);
    return result.isValid() ? result : QColor(Qt::transparent);
}

bool withinTolerance(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace

QImage ToGrey(const QImage& picture) {
    QImage result = asRgb32Family(picture);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return result;
}

QImage Rotate(const QImage& picture, double degrees, TColor fillColour, bool antialias) {
    QTransform turn;
    turn.rotate(degrees);
    const QRect bounds = turn.mapRect(QRectF(picture.rect())).toAlignedRect();
    const bool opaque = fillColour != clNone && !picture.hasAlphaChannel();
    QImage result(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(paintColour(fillColour));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
    painter.translate(result.width() / 2.0, result.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QPointF(-picture.width() / 2.0, -picture.height() / 2.0), picture);
    painter.end();
    return result.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

QImage MagicWandSelect(const QImage& picture, QPoint seed, int tolerance) {
    QImage mask(picture.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    if (!picture.rect().contains(seed)) {
        return mask;
    }
    const QImage source = asRgb32Family(picture);
    const QRgb seedColour = source.pixel(seed);
    std::vector<QPoint> pending{seed};
    mask.scanLine(seed.y())[seed.x()] = 255;
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = point + step;
            if (!source.rect().contains(next) || mask.constScanLine(next.y())[next.x()] != 0) {
                continue;
            }
            const QRgb colour = reinterpret_cast<const QRgb*>(source.constScanLine(next.y()))[next.x()];
            if (withinTolerance(colour, seedColour, tolerance)) {
                mask.scanLine(next.y())[next.x()] = 255;
                pending.push_back(next);
            }
        }
    }
    return mask;
}

QImage FillSelection(const QImage& picture, const QImage& mask, TColor colour) {
    QImage result = asRgb32Family(picture);
    const QColor paint = paintColour(colour);
    const QRgb value = result.hasAlphaChannel() ? paint.rgba() : (paint.rgb() | 0xff000000u);
    const int width = std::min(result.width(), mask.width());
    const int height = std::min(result.height(), mask.height());
    const QImage selection = mask.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uchar* selected = selection.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (selected[x] != 0) {
                line[x] = value;
            }
        }
    }
    return result;
}

QImage ColorKeyTransparency(const QImage& picture, TColor key, int tolerance) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyColour = paintColour(key).rgb();
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (withinTolerance(line[x], keyColour, tolerance)) {
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 0);
            }
        }
    }
    return result;
}

QImage MergeLayer(const QImage& base, const QImage& layer, QPoint position, int opacityPercent) {
    QImage result = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.setOpacity(std::clamp(opacityPercent, 0, 100) / 100.0);
    painter.drawImage(position, layer);
    painter.end();
    return result.convertToFormat(base.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace orvia
