#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Other" (but for the build-ups, which are slides) and the unused rectangle codes: even
// and uneven blinds, and rectangles that appear in a wave across the picture. Null for
// other codes.
TransitionRenderer OtherEffectFor(int code);

}  // namespace orvia
