#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// The effects that move whole pictures: slides (group "Slides"), pushes and squeezes
// (group "Pushes"), the page flips 186..189 and the unrolls 61..64. Null for other codes.
TransitionRenderer SlideEffectFor(int code);

}  // namespace orvia
