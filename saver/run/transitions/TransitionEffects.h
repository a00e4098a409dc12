#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia::TransitionEffects {

// The renderer of effect `code` (1..224); null for any other number.
TransitionRenderer RendererFor(int code);

}  // namespace orvia::TransitionEffects
