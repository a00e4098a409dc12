#pragma once

#include <QImage>

namespace orvia {

enum class ResampleFilter { None, FastLinear, Lanczos3 };

// The resample-quality setting (also the zoom filter of the picture views): 1 fast
// linear, 2 Lanczos 3, any other value plain stretching.
ResampleFilter ResampleFilterFor(int quality);

// `picture` resampled with `filter`; a null image when that fails.
QImage ResampleImage(const QImage& picture, int width, int height, ResampleFilter filter);

struct ResizeOptions {
    bool convert1Bit = false;  // a 1-bit picture is resampled as 24 bits
    bool reduceTo256 = false;  // the result gets a 256-colour palette
    int quality = 0;           // see ResampleFilterFor
};

// Resizes `picture` in place to width x height; -1 for one side keeps the proportions.
// Sizes of 4 pixels or less are stretched without a filter, and a filter that fails is
// retried without one. False when the picture could not be resized.
bool ResizeGraphic(QImage& picture, int width, int height, const ResizeOptions& options);

// Resizes `picture` to fit inside boxWidth x boxHeight. Unless `enlargeSmall`, a picture
// smaller than that in both directions is left as it is.
bool FitGraphic(QImage& picture, int boxWidth, int boxHeight, const ResizeOptions& options, bool enlargeSmall);

}  // namespace orvia
