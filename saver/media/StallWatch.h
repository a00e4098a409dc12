#pragma once

#include <QtGlobal>

namespace orvia {

// Watches the playing position tick by tick: a player that stops advancing without
// reporting the end of its track is given up after a time-out. Ticks while paused do
// not count.
class StallWatch {
public:
    static constexpr int kTickMilliseconds = 200;

    struct Tick {
        bool positionChanged = false;
        bool stalled = false;  // the position stood still for longer than the time-out
    };

    void setTimeOutSeconds(unsigned seconds) { timeOutSeconds_ = seconds; }
    unsigned timeOutSeconds() const { return timeOutSeconds_; }

    // Starts watching a new track from its beginning.
    void reset();

    Tick tick(qint64 position, bool paused);

private:
    unsigned timeOutSeconds_ = 3;
    qint64 lastPosition_ = 0;
    unsigned unmovedTicks_ = 0;
};

}  // namespace orvia
