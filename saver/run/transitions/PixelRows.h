#pragma once

#include "saver/run/transitions/TransitionFrame.h"

#include <QImage>

namespace orvia {

// Row helpers shared by the geometric effects. All pictures are Format_RGB32.

// Copies `from` into `out` row by row (the pictures may differ in their row padding).
void CopyPicture(const QImage& from, QImage& out);

// Draws the exact start picture at progress <= 0 and the exact end picture at
// progress >= 1; returns whether it did, so an effect only draws the frames between.
bool DrawEndpoint(const TransitionFrame& frame);

// The highest blending weight: a weight of 0 keeps `from`, kFullWeight gives `to`.
constexpr int kFullWeight = 256;

// out = from * (256 - weight) / 256 + to * weight / 256, channel by channel, over
// `pixels` pixels; the two ends are exact.
void BlendPixels(const QRgb* from, const QRgb* to, QRgb* out, int pixels, int weight);

// out = from * weight / 256 channel by channel: the picture darkened towards black.
void DimPixels(const QRgb* from, QRgb* out, int pixels, int weight);

// The weight for a share in [0, 1], rounded.
int WeightOf(double share);

}  // namespace orvia
