#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Center Wipes" and "Center In and Out Wipes": one shape (circle, diamond, heart, star,
// explosion) that grows from the centre, shrinks onto it, or does both at once, and the
// cross wipes, whose arms reach out from the centre or in to it. Null for other codes.
TransitionRenderer CenterEffectFor(int code);

}  // namespace orvia
