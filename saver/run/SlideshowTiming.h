#pragma once

#include "saver/effects/DisplayMode.h"

#include <QString>
#include <functional>

namespace orvia {

// How long a file stays, and which display mode a run uses.

// The delay of slider position `position` (0..20) in seconds: the position itself
// up to 10, then 15, 20, ... 60.
int DelaySeconds(int position);
// "5 sec"
QString DelayText(int position);

class DisplayStage;
struct TSettings;

// The timer interval in milliseconds after a file has been shown: the delay of slider
// position `delayPosition` as the run's stage counts it (`stepsShown` files shown since
// the start), or 100 ms when the file failed or was skipped (`fastAdvance`) or the
// interval would be none.
int SlideInterval(int delayPosition, bool fastAdvance, const DisplayStage& stage, const TSettings& settings,
                  int stepsShown);

// The display mode of a run, picked at random among the enabled modes and kept until reset.
class DisplayModePicker {
public:
    static constexpr int kMaxTries = 1000;

    // `randomBelow(n)` gives a random integer in [0, n).
    explicit DisplayModePicker(std::function<int(int)> randomBelow);

    // The pick, made first when none is held. `slideshowMode` holds one character per
    // mode in the order above, "1" enabling it. With no mode enabled the answer is
    // DisplayMode::None, and the next question tries again.
    DisplayMode CurrentDisplayMode(const QString& slideshowMode);
    void ResetDisplayModePick() { pick_ = DisplayMode::None; }

private:
    std::function<int(int)> randomBelow_;
    DisplayMode pick_ = DisplayMode::None;
};

}  // namespace orvia
