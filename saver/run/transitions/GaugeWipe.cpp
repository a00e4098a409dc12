// The per-pixel choice below runs over every pixel of a frame; GCC 12 only vectorises it
// from -O3 on.
#pragma GCC optimize("O3")

#include "saver/run/transitions/GaugeWipe.h"

#include "saver/run/transitions/PixelRows.h"
#include "saver/run/transitions/ThresholdReveal.h"

#include <algorithm>
#include <cstring>

namespace orvia {

namespace {

// The speckle is a square tile of random values repeated over the picture: cheap to
// draw for every frame, and at this size its repetition does not show in the ragged edge.
constexpr int kTileSide = 256;
constexpr int kTileStagger = 97;
// The level passes the highest gauge by this much, so the last pixels turn too.
constexpr float kLevelMargin = 1e-4f;

struct Range {
    float low = 0.0f;
    float high = 0.0f;
};

Range RangeOf(const std::vector<float>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

Range GaugeRange(const WipeGauge& gauge) {
    const Range columns = RangeOf(gauge.columns);
    const Range rows = RangeOf(gauge.rows);
    switch (gauge.combination) {
    case GaugeCombination::Larger: return {std::max(columns.low, rows.low), std::max(columns.high, rows.high)};
    case GaugeCombination::Smaller: return {std::min(columns.low, rows.low), std::min(columns.high, rows.high)};
    case GaugeCombination::Sum: break;
    }
    return {columns.low + rows.low, columns.high + rows.high + gauge.speckle};
}

std::vector<float> SpeckleTile(quint32 seed, float range) {
    std::vector<float> tile(std::size_t(kTileSide) * kTileSide);
    for (std::size_t i = 0; i < tile.size(); ++i) {
        tile[i] = range * float(SeededUnit(seed, i));
    }
    return tile;
}

// out[x] = end[x] where values[x] < level, else start[x]; a mask rather than a
// conditional choice, which GCC would not vectorise.
void SelectBelow(const float* values, float level, const QRgb* start, const QRgb* end, QRgb* out, int count) {
    for (int x = 0; x < count; ++x) {
        const QRgb endMask = 0u - QRgb(values[x] < level);
        out[x] = (end[x] & endMask) | (start[x] & ~endMask);
    }
}

void SelectBelowSpeckled(const float* values, const float* tileRow, float level, const QRgb* start, const QRgb* end,
                         QRgb* out, int count) {
    for (int x = 0; x < count; ++x) {
        const QRgb endMask = 0u - QRgb(values[x] + tileRow[x] < level);
        out[x] = (end[x] & endMask) | (start[x] & ~endMask);
    }
}

void CopyRow(const QRgb* from, QRgb* out, int count) {
    std::memcpy(out, from, std::size_t(count) * sizeof(QRgb));
}

}  // namespace

void RenderGaugeWipe(const TransitionFrame& frame, const WipeGauge& gauge) {
    if (DrawEndpoint(frame)) {
        return;
    }
    const Range range = GaugeRange(gauge);
    const float level = range.low + float(frame.progress) * (range.high - range.low + kLevelMargin);
    const std::vector<float> tile =
        gauge.speckle > 0.0f ? SpeckleTile(frame.seed, gauge.speckle) : std::vector<float>();
    const int width = frame.start.width();
    const float* columns = gauge.columns.data();
    for (int y = 0; y < frame.start.height(); ++y) {
        const auto* start = reinterpret_cast<const QRgb*>(frame.start.constScanLine(y));
        const auto* end = reinterpret_cast<const QRgb*>(frame.end.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(frame.out.scanLine(y));
        const float row = gauge.rows[std::size_t(y)];
        switch (gauge.combination) {
        case GaugeCombination::Sum:
            if (tile.empty()) {
                SelectBelow(columns, level - row, start, end, out, width);
                break;
            }
            for (int from = 0; from < width; from += kTileSide) {
                // side by side tiles start on different rows, so no two neighbours repeat
                const int tileY = (y + kTileStagger * (from / kTileSide)) % kTileSide;
                const float* tileRow = tile.data() + std::size_t(tileY) * kTileSide;
                SelectBelowSpeckled(columns + from, tileRow, level - row, start + from, end + from, out + from,
                                    std::min(kTileSide, width - from));
            }
            break;
        case GaugeCombination::Larger:
            if (row < level) {
                SelectBelow(columns, level, start, end, out, width);
            } else {
                CopyRow(start, out, width);
            }
            break;
        case GaugeCombination::Smaller:
            if (row < level) {
                CopyRow(end, out, width);
            } else {
                SelectBelow(columns, level, start, end, out, width);
            }
            break;
        }
    }
}

}  // namespace orvia
