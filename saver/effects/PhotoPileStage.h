#pragma once

#include "saver/effects/DisplayStage.h"

namespace orvia {

// The photo pile: photos land on a pile composed at the screen's size, spanning the
// whole desktop.
class PhotoPileStage final : public DisplayStage {
public:
    constexpr PhotoPileStage() : DisplayStage(DisplayMode::PhotoPile) {}

    bool isBuilt() const override { return true; }
    bool composedAtScreenSize() const override { return true; }

protected:
    // Each photo lands on the pile as it is: the pile never uses a transition.
    PhotoArrival transitionArrival(const TSettings&, const PhotoStep&) const override { return {}; }
};

}  // namespace orvia
