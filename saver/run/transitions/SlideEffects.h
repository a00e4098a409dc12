#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// The effects that move whole pictures or strips of them: slides (group "Slides"), pushes
// and squeezes (group "Pushes"), the page flips 186..189, the unrolls 61..64 and the
// build-ups 57..60. Null for other codes.
TransitionRenderer SlideEffectFor(int code);

}  // namespace orvia
