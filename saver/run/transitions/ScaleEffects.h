#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// The effects that scale pictures: the shrinks (group "Shrinks", the start picture
// shrinks away) and the expands (group "Expands", the end picture grows over the
// start picture). Null for other codes.
TransitionRenderer ScaleEffectFor(int code);

}  // namespace orvia
