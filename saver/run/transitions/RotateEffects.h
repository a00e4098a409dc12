#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Rotates": sweeps, starbursts, turning rectangles and stars and spiralling rectangles
// that uncover the end picture by angle around the centre, clockwise or counter-clockwise.
// Null for other codes.
TransitionRenderer RotateEffectFor(int code);

}  // namespace orvia
