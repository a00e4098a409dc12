#pragma once

#include "saver/effects/DisplayStage.h"

namespace orvia {

// The photo pile: photos land on a pile composed at the screen's size, spanning the
// whole desktop.
class PhotoPileStage final : public DisplayStage {
public:
    constexpr PhotoPileStage() : DisplayStage(DisplayMode::PhotoPile) {}

    bool composedAtScreenSize() const override { return true; }
};

}  // namespace orvia
