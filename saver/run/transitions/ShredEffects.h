#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Shreds": thin strips that each sweep in with a random delay, from one or two edges,
// the centre lines or towards them; the pattern follows the frame's seed. Null for
// other codes.
TransitionRenderer ShredEffectFor(int code);

}  // namespace orvia
