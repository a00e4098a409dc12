#pragma once

#include "saver/run/transitions/TransitionFrame.h"

#include <vector>

namespace orvia {

// How the column and row values of a gauge combine into the value of a pixel.
enum class GaugeCombination { Sum, Larger, Smaller };

// The reveal order of a wipe whose edge follows a formula separable into a column part
// and a row part: the pixel (x, y) has the gauge combine(columns[x], rows[y]) (plus a
// speckle when `speckle` is above zero), and shows the end picture once a level that
// rises with the progress from the lowest gauge to the highest has passed it. The
// level only rises, so the end picture only spreads.
struct WipeGauge {
    std::vector<float> columns;
    std::vector<float> rows;
    GaugeCombination combination = GaugeCombination::Sum;
    // The range of the random term added to every pixel (Sum only); its pattern comes
    // from the frame's seed.
    float speckle = 0.0f;
};

void RenderGaugeWipe(const TransitionFrame& frame, const WipeGauge& gauge);

}  // namespace orvia
