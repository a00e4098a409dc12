#pragma once

#include "saver/effects/DisplayStage.h"

namespace orvia {

// Multiple photo display: a grid of photos over the whole desktop, each step putting the
// next photo into the next cell, without a transition.
class MultishowStage final : public DisplayStage {
public:
    constexpr MultishowStage() : DisplayStage(DisplayMode::Multishow) {}

    bool isBuilt() const override { return true; }
    bool showsFilesInGrid() const override { return true; }
};

}  // namespace orvia
