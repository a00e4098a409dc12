#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// The geometric effects: the fades and page flips of group "General", the unused fades
// 2 and 3, the wipes (plain, special, curved and angled), the slides, pushes, shrinks
// and expands, and the "Sliding Text" codes 215..224, which move and expand the pictures
// like their picture counterparts. Null for every other code.
TransitionRenderer GeometricEffectFor(int code);

}  // namespace orvia
