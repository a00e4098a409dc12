#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// The fades: 1 "Cross Fade", 2 "Fade Out" (the start picture darkens to black and the
// end picture replaces it at the end), 3 "Fade In" (the end picture brightens from
// black) and 4 "Fade Out then In" (through black at half time). Null for other codes.
TransitionRenderer FadeEffectFor(int code);

}  // namespace orvia
