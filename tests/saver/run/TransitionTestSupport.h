#pragma once

#include "saver/run/transitions/TransitionFrame.h"

#include <QImage>

namespace orvia::test {

// Two pictures that differ in every pixel, so a frame tells where each one shows: the
// start picture has even blue values, the end picture odd ones.
inline QImage TransitionStart(int width = 160, int height = 120) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 2) & 0xFE);
        }
    }
    return image;
}

inline QImage TransitionEnd(int width = 160, int height = 120) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = qRgb(255 - ((x * 3) & 0xFF), 255 - ((y * 11) & 0xFF), (((x ^ y) * 2) & 0xFE) | 1);
        }
    }
    return image;
}

inline QImage RenderTransitionFrame(TransitionRenderer renderer, const QImage& start, const QImage& end,
                                    double progress, quint32 seed = 1) {
    QImage out(start.size(), QImage::Format_RGB32);
    out.fill(Qt::magenta);
    renderer(TransitionFrame{start, end, progress, seed, out});
    return out;
}

// The share of pixels of `frame` that are exactly the end picture's.
inline double EndPictureShare(const QImage& frame, const QImage& end) {
    qint64 same = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(end.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            same += (a[x] & 0xFFFFFF) == (b[x] & 0xFFFFFF) ? 1 : 0;
        }
    }
    return double(same) / (qint64(frame.width()) * frame.height());
}

}  // namespace orvia::test
