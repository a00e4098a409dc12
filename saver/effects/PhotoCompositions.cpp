#include "saver/effects/PhotoCompositions.h"

#include "saver/settings/TSettings.h"

namespace orvia {

PhotoCompositions::PhotoCompositions(const TSettings& settings, TIEFunctions& images, RandomDraw random,
                                     QString framesFolder)
    : random_(std::move(random)),
      composer_(images, random_),
      pile_(settings, composer_, random_, PileOfPixFile()),
      wall_(settings, composer_, random_, std::move(framesFolder), {}) {}

void PhotoCompositions::setFrames(QStringList frames) {
    wall_.setFrames(std::move(frames));
}

ComposedPhoto PhotoCompositions::compose(DisplayMode mode, const CompositionRequest& request) {
    switch (mode) {
    case DisplayMode::PhotoPile:
        return {pile_.CreatePileOfPixFile(request.photoFile, request.canvas, request.screen), false, 0};
    case DisplayMode::MemoryWall: return composeWall(request);
    default: return {};
    }
}

ComposedPhoto PhotoCompositions::composeWall(const CompositionRequest& request) {
    if (request.wallStepsShown == 0) {
        wall_.startRun();
    }
    const std::optional<WallDirection> direction =
        wall_.NextWall(request.photoFile, pile_.PileOfPixFile(), request.canvas, request.screen.width());
    if (!direction) {
        return {};
    }
    return {true, true, request.wallStepsShown > 0 ? direction->pushEffect : 0};
}

}  // namespace orvia
