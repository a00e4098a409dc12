#include "saver/run/transitions/SlideEffects.h"

#include "saver/run/transitions/LayerComposer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvia {

namespace {

// Directions are (Dx, Dy) pairs of -1, 0 and 1: (-1, 0) points left, (0, 1) down.

using Layers = std::vector<PictureLayer>;

// The end picture comes in from the side (Dx, Dy) over the start picture.
template <int Dx, int Dy>
Layers SlideIn(const TransitionFrame& frame) {
    const double rest = 1.0 - frame.progress;
    return {Whole(frame.start), Shifted(frame.end, Dx * rest * frame.end.width(), Dy * rest * frame.end.height())};
}

// The start picture leaves towards (Dx, Dy), uncovering the end picture.
template <int Dx, int Dy>
Layers SlideOut(const TransitionFrame& frame) {
    const double p = frame.progress;
    return {Whole(frame.end), Shifted(frame.start, Dx * p * frame.start.width(), Dy * p * frame.start.height())};
}

// Both pictures move together towards (Dx, Dy).
template <int Dx, int Dy>
Layers Push(const TransitionFrame& frame) {
    const double p = frame.progress;
    const double rest = 1.0 - p;
    const int width = frame.start.width();
    const int height = frame.start.height();
    return {Shifted(frame.start, Dx * p * width, Dy * p * height),
            Shifted(frame.end, -Dx * rest * width, -Dy * rest * height)};
}

// The end picture moves in towards (Dx, Dy) over the start picture, which slides out
// the same way at half the speed.
template <int Dx, int Dy>
Layers PushAndSlideOut(const TransitionFrame& frame) {
    const double p = frame.progress;
    const double rest = 1.0 - p;
    const int width = frame.start.width();
    const int height = frame.start.height();
    return {Shifted(frame.start, Dx * p * width / 2.0, Dy * p * height / 2.0),
            Shifted(frame.end, -Dx * rest * width, -Dy * rest * height)};
}

// The end picture moves in towards (Dx, Dy) and squeezes the start picture against
// the far side.
template <int Dx, int Dy>
Layers PushAndSqueeze(const TransitionFrame& frame) {
    const double rest = 1.0 - frame.progress;
    const int width = frame.start.width();
    const int height = frame.start.height();
    return {Fitted(frame.start, Dx != 0 ? rest * width : width, Dy != 0 ? rest * height : height, Dx + 1, Dy + 1),
            Shifted(frame.end, -Dx * rest * width, -Dy * rest * height)};
}

// A quarter of `picture`: column Qx and row Qy (0 or 1) of the halves.
template <int Qx, int Qy>
QRect Quarter(const QImage& picture) {
    const int halfWidth = picture.width() / 2;
    const int halfHeight = picture.height() / 2;
    return QRect(Qx * halfWidth, Qy * halfHeight, Qx == 0 ? halfWidth : picture.width() - halfWidth,
                 Qy == 0 ? halfHeight : picture.height() - halfHeight);
}

template <int Qx, int Qy>
PictureLayer QuarterSlidingIn(const QImage& picture, double rest) {
    const QRect quarter = Quarter<Qx, Qy>(picture);
    const auto dx = int(std::lround((2 * Qx - 1) * rest * quarter.width()));
    const auto dy = int(std::lround((2 * Qy - 1) * rest * quarter.height()));
    return {&picture, quarter, quarter.translated(dx, dy)};
}

// The four quarters of the end picture slide in from the corners to meet in the middle.
Layers QuartersSlideIn(const TransitionFrame& frame) {
    const double rest = 1.0 - frame.progress;
    return {Whole(frame.start), QuarterSlidingIn<0, 0>(frame.end, rest), QuarterSlidingIn<1, 0>(frame.end, rest),
            QuarterSlidingIn<0, 1>(frame.end, rest), QuarterSlidingIn<1, 1>(frame.end, rest)};
}

// A page hinged at the left (Horizontal) or top edge turns away; its visible width
// follows the cosine of the turning angle.
double TurnedAway(double progress) {
    return std::cos(progress * std::numbers::pi / 2.0);
}

// The start picture turns away like a page, uncovering the end picture.
template <bool Horizontal>
Layers PageFlip(const TransitionFrame& frame) {
    const double share = TurnedAway(frame.progress);
    const int width = frame.start.width();
    const int height = frame.start.height();
    return {Whole(frame.end),
            Fitted(frame.start, Horizontal ? share * width : width, Horizontal ? height : share * height, 0, 0)};
}

// The end picture turns in like a page over the start picture.
template <bool Horizontal>
Layers ReversePageFlip(const TransitionFrame& frame) {
    const double turned = TurnedAway(1.0 - frame.progress);
    const int width = frame.end.width();
    const int height = frame.end.height();
    return {Whole(frame.start),
            Fitted(frame.end, Horizontal ? turned * width : width, Horizontal ? height : turned * height, 0, 0)};
}

// A rectangle across the picture: along the x axis (Horizontal) from `from` for
// `length` columns, else along the y axis.
template <bool Horizontal>
QRect Band(const QImage& picture, int from, int length) {
    return Horizontal ? QRect(from, 0, length, picture.height()) : QRect(0, from, picture.width(), length);
}

// The end picture unrolls from the side Forward = false (left or top) or true (right or
// bottom): the unrolled part lies flat, and at its edge the roll shows the next stretch
// of the picture squeezed to half its length.
template <bool Horizontal, bool Forward>
Layers Unroll(const TransitionFrame& frame) {
    const QImage& end = frame.end;
    const int extent = Horizontal ? end.width() : end.height();
    const int roll = std::max(1, extent / 12);
    const auto flat = int(std::lround(frame.progress * (extent + roll))) - roll;
    Layers layers{Whole(frame.start)};
    if (flat > 0) {
        const QRect unrolled = Band<Horizontal>(end, Forward ? extent - flat : 0, flat);
        layers.push_back({&end, unrolled, unrolled});
    }
    const int rollStart = Forward ? extent - flat - roll : flat;
    const int sourceStart = Forward ? extent - flat - 2 * roll : flat;
    layers.push_back({&end, Band<Horizontal>(end, sourceStart, 2 * roll), Band<Horizontal>(end, rollStart, roll)});
    return layers;
}

// The strips a build-up lays: few enough that each is seen flying in.
constexpr int kBuildUpStrips = 7;

// A build-up lays the end picture strip by strip against the side Forward = false (left
// or top) or true (right or bottom): each strip flies in from beyond the opposite side and
// lands on the strips already laid, then the next one sets off.
template <bool Horizontal, bool Forward>
Layers BuildUp(const TransitionFrame& frame) {
    const QImage& end = frame.end;
    const int extent = Horizontal ? end.width() : end.height();
    const auto laidLength = [extent](int strips) { return int(std::lround(double(strips) * extent / kBuildUpStrips)); };
    const double strips = frame.progress * kBuildUpStrips;
    const int landed = std::min(kBuildUpStrips, int(strips));
    const int laid = laidLength(landed);
    Layers layers{Whole(frame.start)};
    if (laid > 0) {
        const QRect stack = Band<Horizontal>(end, Forward ? extent - laid : 0, laid);
        layers.push_back({&end, stack, stack});
    }
    if (landed < kBuildUpStrips) {
        const int length = laidLength(landed + 1) - laid;
        const int place = Forward ? extent - laid - length : laid;
        const int setOff = Forward ? -length : extent;
        const auto at = int(std::lround(setOff + (strips - landed) * (place - setOff)));
        layers.push_back({&end, Band<Horizontal>(end, place, length), Band<Horizontal>(end, at, length)});
    }
    return layers;
}

}  // namespace

TransitionRenderer SlideEffectFor(int code) {
    switch (code) {
    case 13: return &RenderLayers<SlideIn<-1, -1>>;
    case 14: return &RenderLayers<SlideIn<1, -1>>;
    case 15: return &RenderLayers<SlideIn<-1, 1>>;
    case 16: return &RenderLayers<SlideIn<1, 1>>;
    case 17: return &RenderLayers<Push<1, 0>>;
    case 18: return &RenderLayers<SlideOut<1, 0>>;
    case 19: return &RenderLayers<Push<-1, 0>>;
    case 20: return &RenderLayers<SlideOut<-1, 0>>;
    case 21: return &RenderLayers<Push<0, 1>>;
    case 22: return &RenderLayers<SlideOut<0, 1>>;
    case 23: return &RenderLayers<Push<0, -1>>;
    case 24: return &RenderLayers<SlideOut<0, -1>>;
    case 57: return &RenderLayers<BuildUp<true, false>>;
    case 58: return &RenderLayers<BuildUp<true, true>>;
    case 59: return &RenderLayers<BuildUp<false, false>>;
    case 60: return &RenderLayers<BuildUp<false, true>>;
    case 61: return &RenderLayers<Unroll<true, false>>;
    case 62: return &RenderLayers<Unroll<true, true>>;
    case 63: return &RenderLayers<Unroll<false, false>>;
    case 64: return &RenderLayers<Unroll<false, true>>;
    case 65: return &RenderLayers<SlideIn<-1, 0>>;
    case 66: return &RenderLayers<SlideIn<1, 0>>;
    case 67: return &RenderLayers<SlideIn<0, -1>>;
    case 68: return &RenderLayers<SlideIn<0, 1>>;
    case 76: return &RenderLayers<QuartersSlideIn>;
    case 151: return &RenderLayers<PushAndSlideOut<-1, 0>>;
    case 152: return &RenderLayers<PushAndSlideOut<1, 0>>;
    case 153: return &RenderLayers<PushAndSlideOut<0, -1>>;
    case 154: return &RenderLayers<PushAndSlideOut<0, 1>>;
    case 155: return &RenderLayers<PushAndSqueeze<-1, 0>>;
    case 156: return &RenderLayers<PushAndSqueeze<1, 0>>;
    case 157: return &RenderLayers<PushAndSqueeze<0, -1>>;
    case 158: return &RenderLayers<PushAndSqueeze<0, 1>>;
    case 186: return &RenderLayers<PageFlip<true>>;
    case 187: return &RenderLayers<PageFlip<false>>;
    case 188: return &RenderLayers<ReversePageFlip<true>>;
    case 189: return &RenderLayers<ReversePageFlip<false>>;
    default: return nullptr;
    }
}

}  // namespace orvia
