#pragma once

#include "common/ColorNames.h"

#include <QImage>
#include <QPoint>

namespace orvia {

// Image steps of the display effects. Each leaves its input alone and returns a new
// picture, in ARGB32 when it has alpha, else RGB32.

// The picture in shades of grey (alpha kept).
QImage ToGrey(const QImage& picture);

// The picture turned by `degrees` clockwise on a canvas just large enough to hold it;
// the corners around it get `fillColour` (clNone: transparent). `antialias` smooths the
// edges and the resampled pixels.
QImage Rotate(const QImage& picture, double degrees, TColor fillColour, bool antialias);

// The area of pixels connected to `seed` (left, right, up, down) whose channels all
// differ from the seed's colour by at most `tolerance`: a Grayscale8 mask, 255 inside
// and 0 outside. An empty mask of the picture's size when `seed` lies outside it.
QImage MagicWandSelect(const QImage& picture, QPoint seed, int tolerance);

// The picture with the pixels where `mask` is non-zero painted in `colour`.
QImage FillSelection(const QImage& picture, const QImage& mask, TColor colour);

// The picture with every pixel within `tolerance` of `key` made fully transparent.
QImage ColorKeyTransparency(const QImage& picture, TColor key, int tolerance);

// `base` with `layer` drawn over it at `position`, blended by its alpha and by
// `opacityPercent` (0 invisible, 100 opaque).
QImage MergeLayer(const QImage& base, const QImage& layer, QPoint position, int opacityPercent);

}  // namespace orvia
