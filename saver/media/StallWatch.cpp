#include "saver/media/StallWatch.h"

namespace orvia {

void StallWatch::reset() {
    lastPosition_ = 0;
    unmovedTicks_ = 0;
}

StallWatch::Tick StallWatch::tick(qint64 position, bool paused) {
    Tick result;
    if (position != lastPosition_) {
        unmovedTicks_ = 0;
        lastPosition_ = position;
        result.positionChanged = true;
    } else if (!paused) {
        ++unmovedTicks_;
    }
    result.stalled = unmovedTicks_ > timeOutSeconds_ * 1000 / kTickMilliseconds;
    return result;
}

}  // namespace orvia
