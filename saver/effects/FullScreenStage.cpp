#include "saver/effects/FullScreenStage.h"

#include "saver/settings/TSettings.h"

namespace orvia {

int FullScreenStage::stepIntervalMs(int delayMs, const TSettings& settings, int) const {
    return settings.TransEnabled ? delayMs + settings.TransDuration : delayMs;
}

}  // namespace orvia
