#pragma once

#include "saver/run/transitions/TransitionFrame.h"

#include <cstddef>
#include <vector>

namespace orvia {

// The reveal order of an effect: one value in [0, 1] per cell of a grid laid over the
// picture. A pixel shows the end picture once the progress has passed the value of its
// cell; since the values stay fixed for the whole transition, the end picture can only
// spread. Builders work in cell units: the grid is the picture itself for small pictures
// and a coarser one for large pictures (each cell then covers a few pixels).
struct ThresholdField {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float& at(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // Cell centres as shares of the width and height, in (0, 1).
    double u(int x) const { return (x + 0.5) / width; }
    double v(int y) const { return (y + 0.5) / height; }
};

using ThresholdBuilder = void (*)(ThresholdField& field, int code, quint32 seed);

// Draws `frame` for the effect `code`, whose reveal order `build` fills. The order is
// built on the first frame and kept for the following frames of the same effect, size
// and seed (see ThresholdReveal.cpp).
void RenderThresholdReveal(const TransitionFrame& frame, int code, ThresholdBuilder build);

template <int Code, ThresholdBuilder Build>
void RenderRevealOf(const TransitionFrame& frame) {
    RenderThresholdReveal(frame, Code, Build);
}

// The renderer of `code` when it is one of `Codes`, else null.
template <ThresholdBuilder Build, int... Codes>
TransitionRenderer RevealRendererFor(int code) {
    TransitionRenderer found = nullptr;
    ((found = code == Codes ? &RenderRevealOf<Codes, Build> : found), ...);
    return found;
}

// Scales the values so that the largest becomes 1 (a field of zeros stays as it is).
void NormaliseField(ThresholdField& field);

// A random number in [0, 1) that depends only on `seed` and `index`.
double SeededUnit(quint32 seed, quint64 index);

}  // namespace orvia
