/*
 * Times memory wall steps with the wall's own push duration.
 */
#include "saver/effects/MemoryWallStage.h"

#include "saver/settings/TSettings.h"

#include <algorithm>

namespace orvia {

PhotoArrival MemoryWallStage::transitionArrival(const TSettings& settings, const PhotoStep& step) const {
    return TransitionArrival(settings, step, settings.MemoryWallTransDuration);
}

int MemoryWallStage::stepIntervalMs(int delayMs, const TSettings& settings, int stepsShown) const {
    // Until more than one file has been shown, no push is added and the step lasts at least 1 ms;
    // a delay of 0 gives 1.
    return stepsShown > 1 ? delayMs + settings.MemoryWallTransDuration : std::max(delayMs, 1);
}

}  // namespace orvia
