#include "saver/run/SlideshowTiming.h"

#include "saver/effects/DisplayStage.h"

namespace orvia {

namespace {

constexpr int kFastAdvanceMs = 100;

}  // namespace

QString DelayText(int position) {
    return QStringLiteral("%1 sec").arg(DelaySeconds(position));
}

int SlideInterval(int delayPosition, bool fastAdvance, const DisplayStage& stage, const TSettings& settings,
                  int stepsShown) {
    if (fastAdvance) {
        return kFastAdvanceMs;
    }
    const int interval = stage.stepIntervalMs(DelaySeconds(delayPosition) * 1000, settings, stepsShown);
    return interval > 0 ? interval : kFastAdvanceMs;
}

DisplayModePicker::DisplayModePicker(std::function<int(int)> randomBelow, Playable playable)
    : randomBelow_(std::move(randomBelow)), playable_(std::move(playable)) {}

bool DisplayModePicker::StageIsBuilt(DisplayMode mode) {
    return StageFor(mode).isBuilt();
}

DisplayMode DisplayModePicker::CurrentDisplayMode(const QString& slideshowMode) {
    const auto pickable = [&](int position) {
        return position < slideshowMode.size() && slideshowMode[position] == u'1' && playable_(DisplayModeAt(position));
    };
    bool anyPickable = false;
    for (int position = 0; position < kDisplayModeCount; ++position) {
        anyPickable = anyPickable || pickable(position);
    }
    for (int tries = 0; anyPickable && pick_ == DisplayMode::None && tries < kMaxTries; ++tries) {
        const int position = randomBelow_(100) % kDisplayModeCount;
        pick_ = pickable(position) ? DisplayModeAt(position) : DisplayMode::None;
    }
    if (pick_ == DisplayMode::None) {
        pick_ = DisplayMode::FullScreen;
    }
    return pick_;
}

}  // namespace orvia
