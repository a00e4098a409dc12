#include "saver/run/transitions/FadeEffects.h"

#include "saver/run/transitions/PixelRows.h"

namespace orvia {

namespace {

const QRgb* RowOf(const QImage& picture, int y) {
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
}

void DimPicture(const QImage& picture, double share, QImage& out) {
    const int weight = WeightOf(share);
    for (int y = 0; y < picture.height(); ++y) {
        DimPixels(RowOf(picture, y), reinterpret_cast<QRgb*>(out.scanLine(y)), picture.width(), weight);
    }
}

void RenderCrossFade(const TransitionFrame& frame) {
    if (DrawEndpoint(frame)) {
        return;
    }
    const int weight = WeightOf(frame.progress);
    for (int y = 0; y < frame.start.height(); ++y) {
        BlendPixels(RowOf(frame.start, y), RowOf(frame.end, y), reinterpret_cast<QRgb*>(frame.out.scanLine(y)),
                    frame.start.width(), weight);
    }
}

void RenderFadeOut(const TransitionFrame& frame) {
    if (!DrawEndpoint(frame)) {
        DimPicture(frame.start, 1.0 - frame.progress, frame.out);
    }
}

void RenderFadeIn(const TransitionFrame& frame) {
    if (!DrawEndpoint(frame)) {
        DimPicture(frame.end, frame.progress, frame.out);
    }
}

void RenderFadeOutThenIn(const TransitionFrame& frame) {
    if (DrawEndpoint(frame)) {
        return;
    }
    if (frame.progress < 0.5) {
        DimPicture(frame.start, 1.0 - 2.0 * frame.progress, frame.out);
    } else {
        DimPicture(frame.end, 2.0 * frame.progress - 1.0, frame.out);
    }
}

}  // namespace

TransitionRenderer FadeEffectFor(int code) {
    switch (code) {
    case 1: return &RenderCrossFade;
    case 2: return &RenderFadeOut;
    case 3: return &RenderFadeIn;
    case 4: return &RenderFadeOutThenIn;
    default: return nullptr;
    }
}

}  // namespace orvia
