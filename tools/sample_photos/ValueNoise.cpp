#include "tools/sample_photos/ValueNoise.h"

#include <cmath>

namespace orvia {

namespace {

// Quintic fade: its first and second derivatives vanish at the lattice points, so the
// noise shows no creases along the lattice lines.
double fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

// Each octave is shifted so that the lattice points of the layers do not line up.
constexpr double kOctaveShift = 17.31;

}  // namespace

double ValueNoise::hash(qint64 x, qint64 y) const {
    quint32 h = seed_ ^ (quint32(x) * 0x8da6b343u) ^ (quint32(y) * 0xd8163841u);
    h = (h ^ (h >> 16)) * 0x7feb352du;
    h = (h ^ (h >> 15)) * 0x846ca68bu;
    h ^= h >> 16;
    return h / 4294967295.0;
}

double ValueNoise::at(double x) const {
    const double cell = std::floor(x);
    const auto i = qint64(cell);
    return lerp(hash(i, 0), hash(i + 1, 0), fade(x - cell));
}

double ValueNoise::at(double x, double y) const {
    const double cellX = std::floor(x);
    const double cellY = std::floor(y);
    const auto i = qint64(cellX);
    const auto j = qint64(cellY);
    const double tx = fade(x - cellX);
    const double top = lerp(hash(i, j), hash(i + 1, j), tx);
    const double bottom = lerp(hash(i, j + 1), hash(i + 1, j + 1), tx);
    return lerp(top, bottom, fade(y - cellY));
}

double ValueNoise::fractal(double x, int octaves) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * at(x + octave * kOctaveShift);
        total += weight;
        x *= 2.0;
        weight *= 0.5;
    }
    return sum / total;
}

double ValueNoise::fractal(double x, double y, int octaves) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * at(x + octave * kOctaveShift, y - octave * kOctaveShift);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    return sum / total;
}

double ValueNoise::ridged(double x, int octaves) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        const double crest = 1.0 - std::abs(2.0 * at(x + octave * kOctaveShift) - 1.0);
        sum += weight * crest * crest;
        total += weight;
        x *= 2.0;
        weight *= 0.5;
    }
    return sum / total;
}

}  // namespace orvia
