#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// The wipes: group "Wipes", the speckled wipes 147..150, group "Curved Wipes" and
// group "Angled Wipes". Each moves an edge across the start picture and leaves the end
// picture behind it; the "2" variants have a soft edge. Null for other codes.
TransitionRenderer WipeEffectFor(int code);

}  // namespace orvia
