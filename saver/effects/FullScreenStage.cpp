/*
 * Full screen timing: the user's transition duration shapes both a photo's arrival and each step's
 * length.
 */
#include "saver/effects/FullScreenStage.h"

#include "saver/settings/TSettings.h"

namespace orvia {

PhotoArrival FullScreenStage::transitionArrival(const TSettings& settings, const PhotoStep& step) const {
    return TransitionArrival(settings, step, settings.TransDuration);
}

int FullScreenStage::stepIntervalMs(int delayMs, const TSettings& settings, int) const {
    // With transitions on, a delay of 5000 and a duration of 1000 give 6000 ms.
    return settings.TransEnabled ? delayMs + settings.TransDuration : delayMs;
}

}  // namespace orvia
