#include "saver/effects/DisplayStage.h"

#include "saver/effects/FullScreenStage.h"
#include "saver/effects/MemoryWallStage.h"
#include "saver/effects/MultishowStage.h"
#include "saver/effects/PhotoPileStage.h"
#include "saver/effects/StepDelay.h"
#include "saver/settings/TSettings.h"

#include <algorithm>

namespace orvia {

PhotoArrival DisplayStage::photoArrival(const TSettings& settings, const PhotoStep& step) const {
    PhotoArrival arrival = transitionArrival(settings, step);
    // A stage's steps never get shorter as a run goes on, so its first step is the
    // shortest one a photo can get.
    const int shortestStepMs = stepIntervalMs(DelaySeconds(settings.SlideshowDelay) * 1000, settings, 0);
    arrival.transitionMs = std::clamp(arrival.transitionMs, 0, std::max(shortestStepMs, 0));
    arrival.throughTransition = arrival.throughTransition && arrival.transitionMs > 0;
    return arrival;
}

PhotoArrival DisplayStage::transitionArrival(const TSettings&, const PhotoStep&) const {
    return {};
}

int DisplayStage::stepIntervalMs(int delayMs, const TSettings&, int) const {
    return delayMs;
}

PhotoArrival DisplayStage::TransitionArrival(const TSettings& settings, const PhotoStep& step, int transitionMs) {
    PhotoArrival arrival;
    arrival.throughTransition = settings.TransEnabled && step.slideshowActive && !step.userStepped;
    arrival.transitionMs = arrival.throughTransition ? transitionMs : 0;
    return arrival;
}

const DisplayStage& StageFor(DisplayMode mode) {
    static const DisplayStage unpicked(DisplayMode::None);
    static const FullScreenStage fullScreen;
    static const MultishowStage multishow;
    static const PhotoPileStage photoPile;
    static const MemoryWallStage memoryWall;
    switch (mode) {
    case DisplayMode::FullScreen: return fullScreen;
    case DisplayMode::Multishow: return multishow;
    case DisplayMode::PhotoPile: return photoPile;
    case DisplayMode::MemoryWall: return memoryWall;
    case DisplayMode::None: break;
    }
    return unpicked;
}

}  // namespace orvia
