#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// "Multiple Expands": a grid of rectangles, triangles, circles, diamonds, hearts, stars,
// explosions or lightning bolts that grow together until they cover the picture. Null
// for other codes.
TransitionRenderer MultipleExpandEffectFor(int code);

}  // namespace orvia
