#pragma once

#include "saver/effects/DisplayMode.h"
#include "saver/effects/StepDelay.h"

#include <QString>
#include <functional>

namespace orvia {

// How long a file stays, and which display mode a run uses.

// "5 sec": the delay of slider position `position`.
QString DelayText(int position);

class DisplayStage;
struct TSettings;

// The timer interval in milliseconds after a file has been shown: the delay of slider
// position `delayPosition` as the run's stage counts it (`stepsShown` files shown since
// the start), or 100 ms when the file failed or was skipped (`fastAdvance`) or the
// interval would be none.
int SlideInterval(int delayPosition, bool fastAdvance, const DisplayStage& stage, const TSettings& settings,
                  int stepsShown);

// The display mode of a run, picked at random among the enabled modes that can be
// played, and kept until reset.
class DisplayModePicker {
public:
    static constexpr int kMaxTries = 1000;
    // Whether a run may play `mode`.
    using Playable = std::function<bool(DisplayMode)>;

    // `randomBelow(n)` gives a random integer in [0, n). By default a mode can be played
    // once its stage is built.
    explicit DisplayModePicker(std::function<int(int)> randomBelow, Playable playable = StageIsBuilt);

    // The pick, made first when none is held. `slideshowMode` holds one character per
    // mode in the order above, "1" enabling it. When it enables no mode that can be
    // played, the run shows full screen display.
    DisplayMode CurrentDisplayMode(const QString& slideshowMode);
    void ResetDisplayModePick() { pick_ = DisplayMode::None; }
    // `mode` becomes the pick, whatever the stored modes say.
    void holdPick(DisplayMode mode) { pick_ = mode; }

    static bool StageIsBuilt(DisplayMode mode);

private:
    std::function<int(int)> randomBelow_;
    Playable playable_;
    DisplayMode pick_ = DisplayMode::None;
};

}  // namespace orvia
