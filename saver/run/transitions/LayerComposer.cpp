// The column gather below runs over every pixel of a frame; GCC 12 only vectorises it from -O3 on.
#pragma GCC optimize("O3")

#include "saver/run/transitions/LayerComposer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvia {

namespace {

// A layer as it lands in the frame: the visible rectangle and, for each visible column,
// the source column it shows (null when the columns map one to one).
struct PlacedLayer {
    const PictureLayer* layer = nullptr;
    QRect visible;
    std::vector<int> columns;
    int shift = 0;  // source column minus frame column when unscaled
};

int SourceIndex(int position, int targetStart, int targetLength, int sourceStart, int sourceLength, int limit) {
    const qint64 offset = qint64(position - targetStart) * sourceLength / targetLength;
    return std::clamp(sourceStart + int(offset), 0, limit - 1);
}

PlacedLayer Place(const PictureLayer& layer, const QRect& frame) {
    PlacedLayer placed;
    placed.layer = &layer;
    placed.visible = layer.target.intersected(frame);
    if (placed.visible.isEmpty() || layer.source.isEmpty()) {
        placed.visible = QRect();
        return placed;
    }
    const QRect& target = layer.target;
    const QRect& source = layer.source;
    const bool unscaled = source.width() == target.width() &&
                          source.left() - target.left() + placed.visible.left() >= 0 &&
                          source.left() - target.left() + placed.visible.right() < layer.picture->width();
    if (unscaled) {
        placed.shift = source.left() - target.left();
        return placed;
    }
    placed.columns.resize(std::size_t(placed.visible.width()));
    for (int x = placed.visible.left(); x <= placed.visible.right(); ++x) {
        placed.columns[std::size_t(x - placed.visible.left())] =
            SourceIndex(x, target.left(), target.width(), source.left(), source.width(), layer.picture->width());
    }
    return placed;
}

bool CoversRow(const PlacedLayer& placed, int y, int width) {
    return placed.visible.left() == 0 && placed.visible.width() == width && y >= placed.visible.top() &&
           y <= placed.visible.bottom();
}

void DrawLayerRow(const PlacedLayer& placed, int y, QRgb* out) {
    if (y < placed.visible.top() || y > placed.visible.bottom()) {
        return;
    }
    const PictureLayer& layer = *placed.layer;
    const int sourceRow = SourceIndex(y, layer.target.top(), layer.target.height(), layer.source.top(),
                                      layer.source.height(), layer.picture->height());
    const auto* line = reinterpret_cast<const QRgb*>(layer.picture->constScanLine(sourceRow));
    QRgb* destination = out + placed.visible.left();
    if (placed.columns.empty()) {
        std::memcpy(destination, line + placed.visible.left() + placed.shift,
                    std::size_t(placed.visible.width()) * sizeof(QRgb));
        return;
    }
    const int* columns = placed.columns.data();
    const int count = placed.visible.width();
    for (int i = 0; i < count; ++i) {
        destination[i] = line[columns[i]];
    }
}

}  // namespace

void ComposeLayers(const std::vector<PictureLayer>& layers, QImage& out) {
    const QRect frame = out.rect();
    std::vector<PlacedLayer> placed;
    placed.reserve(layers.size());
    for (const PictureLayer& layer : layers) {
        placed.push_back(Place(layer, frame));
    }
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        auto first = placed.size();
        while (first > 0 && !CoversRow(placed[first - 1], y, out.width())) {
            --first;
        }
        if (first == 0) {
            std::fill(row, row + out.width(), qRgb(0, 0, 0));
        } else {
            --first;
        }
        for (auto i = first; i < placed.size(); ++i) {
            DrawLayerRow(placed[i], y, row);
        }
    }
}

PictureLayer Whole(const QImage& picture) {
    return {&picture, picture.rect(), picture.rect()};
}

PictureLayer Shifted(const QImage& picture, double dx, double dy) {
    return {&picture, picture.rect(), picture.rect().translated(int(std::lround(dx)), int(std::lround(dy)))};
}

PictureLayer Fitted(const QImage& picture, double width, double height, int anchorX, int anchorY) {
    const double left = (picture.width() - width) * anchorX / 2.0;
    const double top = (picture.height() - height) * anchorY / 2.0;
    const auto x0 = int(std::lround(left));
    const auto y0 = int(std::lround(top));
    const auto x1 = int(std::lround(left + width));
    const auto y1 = int(std::lround(top + height));
    return {&picture, picture.rect(), QRect(x0, y0, x1 - x0, y1 - y0)};
}

}  // namespace orvia
