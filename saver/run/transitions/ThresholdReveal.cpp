// The per-pixel selection loop is the hot path of every reveal effect; GCC 12 only
// vectorises it from -O3 on.
#pragma GCC optimize("O3")

#include "saver/run/transitions/ThresholdReveal.h"

#include "saver/run/transitions/PixelRows.h"

#include <QSize>

#include <algorithm>
#include <cstring>

namespace orvia {

namespace {

// Building the order costs a few trigonometric calls per cell, so large pictures get a
// coarser grid: at most about half a million cells keeps the first frame short (1080p
// gets cells of 2 x 2 pixels, 2160p of 4 x 4).
constexpr qint64 kMaxFieldCells = qint64(1) << 19;
constexpr double kLevels = 65536.0;

struct RevealOrder {
    int code = 0;
    QSize size;
    quint32 seed = 0;
    std::vector<quint16> thresholds;  // one per pixel, row by row
};

// Each rendering thread keeps the order of the effect it drew last; a transition draws
// one effect at one size for many frames, so the order is built once per transition.
// The cache belongs to its thread, so no locking is needed.
thread_local RevealOrder tLastOrder;

int CellStep(const QSize& size) {
    int step = 1;
    while (qint64((size.width() + step - 1) / step) * ((size.height() + step - 1) / step) > kMaxFieldCells) {
        ++step;
    }
    return step;
}

quint16 Quantised(float value) {
    const double scaled = std::clamp(double(value), 0.0, 1.0) * kLevels;
    return quint16(std::min(scaled, kLevels - 1.0));
}

// Spreads the cell values over the pixels they cover; the rows a cell row covers are alike.
void SpreadOverPixels(const ThresholdField& field, const QSize& size, int step, std::vector<quint16>& thresholds) {
    std::vector<quint16> cells(field.values.size());
    std::transform(field.values.begin(), field.values.end(), cells.begin(), Quantised);
    const auto width = std::size_t(size.width());
    thresholds.resize(width * std::size_t(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        quint16* row = thresholds.data() + std::size_t(y) * width;
        if (y % step != 0) {
            std::memcpy(row, row - width, width * sizeof(quint16));
            continue;
        }
        const quint16* cellRow = cells.data() + std::size_t(y / step) * std::size_t(field.width);
        for (int x = 0; x < size.width(); ++x) {
            row[x] = cellRow[x / step];
        }
    }
}

const std::vector<quint16>& OrderFor(const QSize& size, int code, quint32 seed, ThresholdBuilder build) {
    RevealOrder& order = tLastOrder;
    if (order.code == code && order.size == size && order.seed == seed) {
        return order.thresholds;
    }
    const int step = CellStep(size);
    ThresholdField field;
    field.width = (size.width() + step - 1) / step;
    field.height = (size.height() + step - 1) / step;
    field.values.assign(std::size_t(field.width) * std::size_t(field.height), 0.0f);
    build(field, code, seed);
    SpreadOverPixels(field, size, step, order.thresholds);
    order.code = code;
    order.size = size;
    order.seed = seed;
    return order.thresholds;
}

void SelectRow(const QRgb* start, const QRgb* end, const quint16* thresholds, quint16 level, int width, QRgb* out) {
    // a mask rather than a conditional choice, which GCC would not vectorise
    for (int x = 0; x < width; ++x) {
        const QRgb endMask = 0u - QRgb(thresholds[x] < level);
        out[x] = (end[x] & endMask) | (start[x] & ~endMask);
    }
}

}  // namespace

void RenderThresholdReveal(const TransitionFrame& frame, int code, ThresholdBuilder build) {
    if (DrawEndpoint(frame)) {
        return;
    }
    const QSize size = frame.start.size();
    const std::vector<quint16>& thresholds = OrderFor(size, code, frame.seed, build);
    const auto level = quint16(std::min(frame.progress * kLevels, kLevels - 1.0));
    for (int y = 0; y < size.height(); ++y) {
        SelectRow(reinterpret_cast<const QRgb*>(frame.start.constScanLine(y)),
                  reinterpret_cast<const QRgb*>(frame.end.constScanLine(y)),
                  thresholds.data() + std::size_t(y) * std::size_t(size.width()), level, size.width(),
                  reinterpret_cast<QRgb*>(frame.out.scanLine(y)));
    }
}

void NormaliseField(ThresholdField& field) {
    const auto largest = std::max_element(field.values.begin(), field.values.end());
    if (largest == field.values.end() || *largest <= 0.0f) {
        return;
    }
    const float scale = 1.0f / *largest;
    for (float& value : field.values) {
        value *= scale;
    }
}

double SeededUnit(quint32 seed, quint64 index) {
    // splitmix64 of the seed and index: cheap, stateless and well spread
    quint64 z = ((quint64(seed) << 32) ^ index) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace orvia
