#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Randoms": points, small or big boxes, hearts, stars and explosions that appear at
// random until the end picture is complete; the pattern follows the frame's seed. Null
// for other codes.
TransitionRenderer RandomEffectFor(int code);

}  // namespace orvia
