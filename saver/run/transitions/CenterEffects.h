#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Center Wipes" and "Center In and Out Wipes": one shape (circle, diamond, heart, star,
// explosion, cross) that grows from the centre, shrinks onto it, or does both at once.
// Null for other codes.
TransitionRenderer CenterEffectFor(int code);

}  // namespace orvia
