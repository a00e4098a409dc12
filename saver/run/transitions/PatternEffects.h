#pragma once

#include "saver/run/transitions/TransitionFrame.h"

namespace orvia {

// The pattern effects: centre wipes (also in and out), shreds, bars and crisscrosses,
// multiple expands, randoms, rotates, build-ups and blinds, and the unused rectangle
// codes 165..168. Each reveals the end picture progressively and never takes it back.
// Null for every other code.
TransitionRenderer PatternEffectFor(int code);

}  // namespace orvia
