#pragma once

#include <QtGlobal>

namespace orvia {

// Smooth pseudo-random noise on an integer lattice, the same for the same seed on every
// machine: the samples must come out identical on every build.
class ValueNoise {
public:
    explicit ValueNoise(quint32 seed) : seed_(seed) {}

    // Noise in [0, 1] whose features lie about one unit apart.
    double at(double x) const;
    double at(double x, double y) const;

    // `octaves` layers, each twice as fine and half as strong as the one before; in [0, 1].
    double fractal(double x, int octaves) const;
    double fractal(double x, double y, int octaves) const;

    // Like fractal(), but each layer folded into sharp crests: the outline of rock.
    double ridged(double x, int octaves) const;

    // Unsmoothed noise in [0, 1] per lattice point, for film grain and scattering.
    double hash(qint64 x, qint64 y) const;

private:
    quint32 seed_;
};

}  // namespace orvia
