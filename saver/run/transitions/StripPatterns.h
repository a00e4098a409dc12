#pragma once

#include "saver/run/transitions/ThresholdReveal.h"

namespace orvia {

// Strips of rows run across the picture and are swept along x; strips of columns run
// down it and are swept along y.
enum class Strips { Rows, Columns };

// Where a sweep along a strip starts: at its first end, its far end, its middle or both
// ends; None leaves the strip to other parts of the effect.
enum class Sweep { Forward, Backward, Outward, Inward, None };

// When in the sweep the point at `position` (a share of the strip's length) is reached,
// in [0, 1]; 1 for Sweep::None.
double SweepTime(Sweep sweep, double position);

// The index of the strip holding cell (x, y) and the cell's position along that strip.
struct StripPlace {
    int index;
    double position;
};
StripPlace PlaceInStrips(const ThresholdField& field, Strips strips, int thickness, int x, int y);

// Strips about `share` of the picture's extent across them, at least one cell thick.
int StripThickness(const ThresholdField& field, Strips strips, double share);

}  // namespace orvia
