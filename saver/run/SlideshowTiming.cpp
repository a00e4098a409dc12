#include "saver/run/SlideshowTiming.h"

#include <algorithm>

namespace orvia {

namespace {

constexpr int kDisplayModes = 4;
constexpr int kFullScreenDisplay = 1;
constexpr int kMemoryWall = 4;
constexpr int kFastAdvanceMs = 100;

}  // namespace

int DelaySeconds(int position) {
    const int p = std::clamp(position, 0, 20);
    return p <= 10 ? p : 5 * p - 40;
}

QString DelayText(int position) {
    return QStringLiteral("%1 sec").arg(DelaySeconds(position));
}

int SlideInterval(const IntervalInputs& inputs) {
    if (inputs.fastAdvance) {
        return kFastAdvanceMs;
    }
    int interval = DelaySeconds(inputs.delayPosition) * 1000;
    if (inputs.displayMode == kFullScreenDisplay && inputs.transEnabled) {
        interval += inputs.transDurationMs;
    } else if (inputs.displayMode == kMemoryWall) {
        // The wall pans in every file after the first, and the pan is part of its time.
        if (inputs.memoryWallSteps > 1) {
            interval += inputs.memoryWallTransDurationMs;
        } else {
            interval = std::max(interval, 1);
        }
    }
    return interval > 0 ? interval : kFastAdvanceMs;
}

DisplayModePicker::DisplayModePicker(std::function<int(int)> randomBelow) : randomBelow_(std::move(randomBelow)) {}

int DisplayModePicker::CurrentDisplayMode(const QString& slideshowMode) {
    for (int tries = 0; pick_ < 1 && tries < kMaxTries; ++tries) {
        const int position = randomBelow_(100) % kDisplayModes;
        const bool enabled = position < slideshowMode.size() && slideshowMode[position] == u'1';
        pick_ = enabled ? position + 1 : kNoPick;
    }
    return pick_;
}

}  // namespace orvia
