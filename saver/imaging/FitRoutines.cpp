#include "saver/imaging/FitRoutines.h"

#include <cmath>

namespace orvia {

int RoundHalfEven(double value) {
    const double nearest = std::round(value);
    if (std::abs(value - std::trunc(value)) == 0.5) {
        return static_cast<int>(2.0 * std::round(value / 2.0));
    }
    return static_cast<int>(nearest);
}

namespace {

// The scale factor when one side of the picture (`src`) is matched to the box side
// (`box`); `otherSrc`/`otherBox` are the second dimension, which a crop must not overflow.
double scaleFactor(int src, int box, int otherSrc, int otherBox, const FitOptions& options) {
    const bool shrinking = box < src;
    if (shrinking ? !options.allowShrink : !options.allowEnlarge) {
        return 1.0;
    }
    if (options.cropPercent <= 0) {
        return double(box) / src;
    }
    const double factor = box / ((100.0 - options.cropPercent) * src / 100.0);
    if (RoundHalfEven(otherSrc * factor) > otherBox) {
        return double(otherBox) / otherSrc;
    }
    return factor;
}

int centredOffset(int box, int size) {
    return static_cast<int>(std::trunc(box / 2.0 - size / 2.0));
}

}  // namespace

QRect FitRect(int srcWidth, int srcHeight, int boxWidth, int boxHeight, const FitOptions& options) {
    if (srcWidth == 0 || srcHeight == 0 || boxWidth == 0 || boxHeight == 0) {
        return QRect(options.left, options.top, 0, 0);
    }
    const bool wider = double(srcWidth) / boxWidth > double(srcHeight) / boxHeight;
    const bool byWidth = options.fill ? !wider : wider;
    const double factor = byWidth ? scaleFactor(srcWidth, boxWidth, srcHeight, boxHeight, options)
                                  : scaleFactor(srcHeight, boxHeight, srcWidth, boxWidth, options);
    const int width = RoundHalfEven(srcWidth * factor);
    const int height = RoundHalfEven(srcHeight * factor);
    int left = options.left;
    int top = options.top;
    if (options.centreHorizontally) {
        left += centredOffset(boxWidth, width);
    }
    if (options.centreVertically) {
        top += centredOffset(boxHeight, height);
    }
    return QRect(left, top, width, height);
}

QSize FitSize(int srcWidth, int srcHeight, int boxWidth, int boxHeight, bool fill, bool allowEnlarge) {
    FitOptions options;
    options.fill = fill;
    options.allowEnlarge = allowEnlarge;
    return FitRect(srcWidth, srcHeight, boxWidth, boxHeight, options).size();
}

}  // namespace orvia
