#pragma once

#include "saver/effects/DisplayStage.h"

namespace orvia {

// The memory wall: framed photos on a wall composed at the screen's size; the wall is
// pushed aside for each new photo, over MemoryWallTransDuration.
class MemoryWallStage final : public DisplayStage {
public:
    constexpr MemoryWallStage() : DisplayStage(DisplayMode::MemoryWall) {}

    bool isBuilt() const override { return true; }
    bool composedAtScreenSize() const override { return true; }
    // Every file after the first is pushed in, and the push is part of its time.
    int stepIntervalMs(int delayMs, const TSettings& settings, int stepsShown) const override;

protected:
    PhotoArrival transitionArrival(const TSettings& settings, const PhotoStep& step) const override;
};

}  // namespace orvia
