#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Bars and Crisscrosses": broad bars that sweep in from the sides, alternately or one
// set after the other, and crisscrosses where bars of rows and of columns cross. Null
// for other codes.
TransitionRenderer BarEffectFor(int code);

}  // namespace orvia
