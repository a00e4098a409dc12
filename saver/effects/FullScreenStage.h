#pragma once

#include "saver/effects/DisplayStage.h"

namespace orvia {

// Full screen display: one file at a time on the primary monitor, photos changing
// through a transition of the user's selection.
class FullScreenStage final : public DisplayStage {
public:
    constexpr FullScreenStage() : DisplayStage(DisplayMode::FullScreen) {}

    bool isBuilt() const override { return true; }
    bool keepsToPrimaryMonitor() const override { return true; }
    // The transition is part of the time a file is shown, so it is still seen for the
    // whole delay.
    int stepIntervalMs(int delayMs, const TSettings& settings, int stepsShown) const override;

protected:
    PhotoArrival transitionArrival(const TSettings& settings, const PhotoStep& step) const override;
};

}  // namespace orvia
