#include "saver/run/transitions/StripPatterns.h"

#include <algorithm>
#include <cmath>

namespace orvia {

double SweepTime(Sweep sweep, double position) {
    switch (sweep) {
    case Sweep::Forward: return position;
    case Sweep::Backward: return 1.0 - position;
    case Sweep::Outward: return std::abs(2.0 * position - 1.0);
    case Sweep::Inward: return 1.0 - std::abs(2.0 * position - 1.0);
    case Sweep::None: return 1.0;
    }
    return 1.0;
}

StripPlace PlaceInStrips(const ThresholdField& field, Strips strips, int thickness, int x, int y) {
    if (strips == Strips::Rows) {
        return {y / thickness, field.u(x)};
    }
    return {x / thickness, field.v(y)};
}

int StripThickness(const ThresholdField& field, Strips strips, double share) {
    const int extent = strips == Strips::Rows ? field.height : field.width;
    return std::max(1, int(std::lround(extent * share)));
}

}  // namespace orvia
