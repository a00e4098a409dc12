/*
 * Defines the three effects logging categories; each shows information and warnings by default.
 */
#include "saver/effects/EffectsLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcCompose, "orvia.effects.compose", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMemoryWall, "orvia.effects.memorywall", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPhotoPile, "orvia.effects.photopile", QtInfoMsg)

}  // namespace orvia
