#include "saver/run/transitions/ScaleEffects.h"

#include "saver/run/transitions/LayerComposer.h"

#include <cmath>

namespace orvia {

namespace {

// Anchors as in Fitted: 0 the left (top) side, 1 the centre, 2 the right (bottom) side.

using Layers = std::vector<PictureLayer>;

// How much larger than the frame the end picture starts in "Expand In to Center".
constexpr double kInwardZoom = 2.0;

// The start picture shrinks towards the anchor, uncovering the end picture.
template <int Ax, int Ay>
Layers Shrink(const TransitionFrame& frame) {
    const double rest = 1.0 - frame.progress;
    return {Whole(frame.end), Fitted(frame.start, rest * frame.start.width(), rest * frame.start.height(), Ax, Ay)};
}

// The end picture grows from the anchor over the start picture, stretched along the
// axes marked Scale (and at full size along the others).
template <int Ax, int Ay, bool ScaleX, bool ScaleY>
Layers Expand(const TransitionFrame& frame) {
    const double p = frame.progress;
    const int width = frame.end.width();
    const int height = frame.end.height();
    return {Whole(frame.start), Fitted(frame.end, ScaleX ? p * width : width, ScaleY ? p * height : height, Ax, Ay)};
}

// The start picture shrinks into the centre while the end picture closes in around it
// from a magnified view.
Layers ExpandInToCenter(const TransitionFrame& frame) {
    const double rest = 1.0 - frame.progress;
    const double zoom = 1.0 + kInwardZoom * rest;
    const int width = frame.start.width();
    const int height = frame.start.height();
    return {Fitted(frame.end, zoom * width, zoom * height, 1, 1),
            Fitted(frame.start, rest * width, rest * height, 1, 1)};
}

// The two halves of the end picture, each stretched from its outer edge (the left and
// right sides when Horizontal, else the top and bottom), cover a share `p` of the
// frame; `middle` receives the part left between them.
template <bool Horizontal>
Layers OuterHalves(const QImage& end, double p, QRect& middle) {
    const int extent = Horizontal ? end.width() : end.height();
    const int firstHalf = extent / 2;
    const auto firstLength = int(std::lround(p * firstHalf));
    const auto secondLength = int(std::lround(p * (extent - firstHalf)));
    const auto band = [&end](int from, int length) {
        return Horizontal ? QRect(from, 0, length, end.height()) : QRect(0, from, end.width(), length);
    };
    middle = band(firstLength, extent - firstLength - secondLength);
    return {{&end, band(0, firstHalf), band(0, firstLength)},
            {&end, band(firstHalf, extent - firstHalf), band(extent - secondLength, secondLength)}};
}

// The halves of the end picture expand in from the outer edges over the start picture.
template <bool Horizontal>
Layers HalvesOverStart(const TransitionFrame& frame) {
    QRect middle;
    Layers layers{Whole(frame.start)};
    for (const PictureLayer& half : OuterHalves<Horizontal>(frame.end, frame.progress, middle)) {
        layers.push_back(half);
    }
    return layers;
}

// The halves of the end picture expand in from the outer edges and squeeze the start
// picture into the middle.
template <bool Horizontal>
Layers HalvesSqueezingStart(const TransitionFrame& frame) {
    QRect middle;
    Layers layers = OuterHalves<Horizontal>(frame.end, frame.progress, middle);
    layers.push_back({&frame.start, frame.start.rect(), middle});
    return layers;
}

// Each quarter of the end picture grows from its corner towards the centre.
Layers QuartersExpand(const TransitionFrame& frame) {
    QRect unusedMiddle;
    const Layers columns = OuterHalves<true>(frame.end, frame.progress, unusedMiddle);
    const Layers rows = OuterHalves<false>(frame.end, frame.progress, unusedMiddle);
    Layers layers{Whole(frame.start)};
    for (const PictureLayer& column : columns) {
        for (const PictureLayer& row : rows) {
            layers.push_back({&frame.end, column.source & row.source, column.target & row.target});
        }
    }
    return layers;
}

}  // namespace

TransitionRenderer ScaleEffectFor(int code) {
    switch (code) {
    case 29: return &RenderLayers<Expand<1, 1, true, true>>;
    case 30: return &RenderLayers<ExpandInToCenter>;
    case 31: return &RenderLayers<Expand<0, 0, true, false>>;
    case 32: return &RenderLayers<Expand<2, 0, true, false>>;
    case 33: return &RenderLayers<Expand<0, 0, false, true>>;
    case 34: return &RenderLayers<Expand<0, 2, false, true>>;
    case 35: return &RenderLayers<Expand<0, 0, true, true>>;
    case 36: return &RenderLayers<Expand<2, 0, true, true>>;
    case 37: return &RenderLayers<Expand<0, 2, true, true>>;
    case 38: return &RenderLayers<Expand<2, 2, true, true>>;
    case 39: return &RenderLayers<Expand<0, 1, true, true>>;
    case 40: return &RenderLayers<Expand<2, 1, true, true>>;
    case 41: return &RenderLayers<Expand<1, 0, true, true>>;
    case 42: return &RenderLayers<Expand<1, 2, true, true>>;
    case 43: return &RenderLayers<HalvesOverStart<true>>;
    case 44: return &RenderLayers<HalvesOverStart<false>>;
    case 45: return &RenderLayers<HalvesSqueezingStart<true>>;
    case 46: return &RenderLayers<HalvesSqueezingStart<false>>;
    case 47: return &RenderLayers<Expand<0, 1, false, true>>;
    case 48: return &RenderLayers<Expand<1, 0, true, false>>;
    case 69: return &RenderLayers<Shrink<0, 0>>;
    case 70: return &RenderLayers<Shrink<2, 0>>;
    case 71: return &RenderLayers<Shrink<0, 2>>;
    case 72: return &RenderLayers<Shrink<2, 2>>;
    case 73: return &RenderLayers<Shrink<1, 1>>;
    case 75: return &RenderLayers<QuartersExpand>;
    default: return nullptr;
    }
}

}  // namespace orvia
