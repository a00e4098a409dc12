#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Other" and the unused rectangle codes: build-ups strip by strip, even and uneven
// blinds, and rectangles that appear in a wave across the picture. Null for other codes.
TransitionRenderer OtherEffectFor(int code);

}  // namespace orvia
