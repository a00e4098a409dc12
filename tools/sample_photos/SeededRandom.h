#pragma once

#include <QtGlobal>

#include <random>

namespace orvia {

// Scatter positions and sizes from a fixed seed. The standard distributions may differ
// between library versions, so the numbers are taken from the engine's raw output,
// which the standard fixes exactly.
class SeededRandom {
public:
    explicit SeededRandom(quint32 seed) : engine_(seed) {}

    // A number in [low, high).
    double uniform(double low, double high) { return low + (high - low) * (double(engine_()) / 4294967296.0); }

private:
    std::mt19937 engine_;
};

}  // namespace orvia
