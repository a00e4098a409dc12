// Blending runs over every pixel of a frame; GCC 12 only vectorises these loops from -O3 on.
#pragma GCC optimize("O3")

#include "saver/run/transitions/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvia {

void CopyPicture(const QImage& from, QImage& out) {
    const auto rowBytes = std::size_t(from.width()) * sizeof(QRgb);
    for (int y = 0; y < from.height(); ++y) {
        std::memcpy(out.scanLine(y), from.constScanLine(y), rowBytes);
    }
}

bool DrawEndpoint(const TransitionFrame& frame) {
    if (frame.progress <= 0.0) {
        CopyPicture(frame.start, frame.out);
        return true;
    }
    if (frame.progress >= 1.0) {
        CopyPicture(frame.end, frame.out);
        return true;
    }
    return false;
}

// Bytewise so that GCC packs the channels of several pixels into one vector.
void BlendPixels(const QRgb* from, const QRgb* to, QRgb* out, int pixels, int weight) {
    const auto* a = reinterpret_cast<const quint8*>(from);
    const auto* b = reinterpret_cast<const quint8*>(to);
    auto* o = reinterpret_cast<quint8*>(out);
    const auto keep = quint16(kFullWeight - weight);
    const auto take = quint16(weight);
    const int bytes = pixels * 4;
    for (int i = 0; i < bytes; ++i) {
        o[i] = quint8((quint16(a[i]) * keep + quint16(b[i]) * take) >> 8);
    }
}

void DimPixels(const QRgb* from, QRgb* out, int pixels, int weight) {
    const auto* a = reinterpret_cast<const quint8*>(from);
    auto* o = reinterpret_cast<quint8*>(out);
    const auto keep = quint16(weight);
    const int bytes = pixels * 4;
    for (int i = 0; i < bytes; ++i) {
        o[i] = quint8((quint16(a[i]) * keep) >> 8);
    }
    // RGB32 pictures keep their alpha byte opaque
    for (int x = 0; x < pixels; ++x) {
        out[x] |= 0xFF000000u;
    }
}

int WeightOf(double share) {
    return int(std::lround(std::clamp(share, 0.0, 1.0) * kFullWeight));
}

}  // namespace orvia
