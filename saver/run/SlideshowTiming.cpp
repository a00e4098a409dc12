#include "saver/run/SlideshowTiming.h"

#include "saver/effects/DisplayStage.h"

#include <algorithm>

namespace orvia {

namespace {

constexpr int kFastAdvanceMs = 100;

}  // namespace

int DelaySeconds(int position) {
    const int p = std::clamp(position, 0, 20);
    return p <= 10 ? p : 5 * p - 40;
}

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

DisplayModePicker::DisplayModePicker(std::function<int(int)> randomBelow) : randomBelow_(std::move(randomBelow)) {}

DisplayMode DisplayModePicker::CurrentDisplayMode(const QString& slideshowMode) {
    for (int tries = 0; pick_ == DisplayMode::None && tries < kMaxTries; ++tries) {
        const int position = randomBelow_(100) % kDisplayModeCount;
        const bool enabled = position < slideshowMode.size() && slideshowMode[position] == u'1';
        pick_ = enabled ? DisplayModeAt(position) : DisplayMode::None;
    }
    return pick_;
}

}  // namespace orvia
