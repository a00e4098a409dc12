#pragma once

#include <QRect>
#include <QSize>

namespace orvia {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double value);

struct FitOptions {
    bool fill = false;    // cover the box instead of fitting inside it
    int cropPercent = 0;  // share of the picture allowed to fall outside the box when filling
    bool centreVertically = false;
    bool centreHorizontally = false;
    bool allowShrink = true;
    bool allowEnlarge = true;
    int top = 0;
    int left = 0;
};

// Where a picture of srcWidth x srcHeight goes in a box of boxWidth x boxHeight. Any size
// of 0 gives an empty rectangle at (left, top).
QRect FitRect(int srcWidth, int srcHeight, int boxWidth, int boxHeight, const FitOptions& options);

// FitRect without crop or centring, shrinking allowed, at (0, 0).
QSize FitSize(int srcWidth, int srcHeight, int boxWidth, int boxHeight, bool fill, bool allowEnlarge);

}  // namespace orvia
