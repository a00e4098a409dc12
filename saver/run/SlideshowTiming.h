#pragma once

#include <QString>
#include <functional>

namespace orvia {

// How long a file stays, and which display mode a run uses.

// The delay of slider position `position` (0..20) in seconds: the position itself
// up to 10, then 15, 20, ... 60.
int DelaySeconds(int position);
// "5 sec"
QString DelayText(int position);

// What the slideshow interval depends on.
struct IntervalInputs {
    int delayPosition = 2;
    bool fastAdvance = false;   // a file failed or was skipped: go on at once
    int displayMode = 1;        // the run's pick; -1 when none could be made
    bool transEnabled = true;
    int transDurationMs = 1500;
    int memoryWallSteps = 0;    // files shown on the memory wall since the start
    int memoryWallTransDurationMs = 3000;
};

// The timer interval in milliseconds after a file has been shown; the transition or
// the wall's pan counts in, so the file is still seen for the whole delay.
int SlideInterval(const IntervalInputs& inputs);

// The display mode of a run: 1 full screen display, 2 multiple photo display, 3 photo
// pile, 4 memory wall, picked at random among the enabled modes and kept until reset.
class DisplayModePicker {
public:
    static constexpr int kNoPick = -1;
    static constexpr int kMaxTries = 1000;

    // `randomBelow(n)` gives a random integer in [0, n).
    explicit DisplayModePicker(std::function<int(int)> randomBelow);

    // The pick, made first when none is held. `slideshowMode` holds one character per
    // mode in the order above, "1" enabling it. With no mode enabled the answer is
    // kNoPick, and the next question tries again.
    int CurrentDisplayMode(const QString& slideshowMode);
    void ResetDisplayModePick() { pick_ = kNoPick; }

private:
    std::function<int(int)> randomBelow_;
    int pick_ = kNoPick;
};

}  // namespace orvia
