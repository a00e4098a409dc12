#pragma once

#include "saver/effects/DisplayMode.h"

namespace orvia {

struct TSettings;

// The moment a photo reaches the view.
struct PhotoStep {
    bool slideshowActive = false;
    bool userStepped = false;  // the user asked for this file (previous, next)
};

// How a loaded photo replaces what the view shows.
struct PhotoArrival {
    bool throughTransition = false;
    int transitionMs = 0;
};

// What a display mode does with a run: where the view goes, how a photo arrives and
// how long each step lasts. The base class is the plain photo path on the whole desktop,
// which is also what a run without a picked mode uses; each mode's stage changes what
// it does differently. Stages hold no state of a run, so one instance serves every run.
class DisplayStage {
public:
    explicit constexpr DisplayStage(DisplayMode mode) : mode_(mode) {}
    virtual ~DisplayStage() = default;

    DisplayMode mode() const { return mode_; }

    // The stage draws what its mode promises. A run picks only modes whose stage is
    // built, so a mode becomes playable once its stage says so here.
    virtual bool isBuilt() const { return false; }
    // During a run the view keeps to the primary monitor (one photo, not stretched
    // across bezels) instead of spanning the whole desktop.
    virtual bool keepsToPrimaryMonitor() const { return false; }
    // The stage composes its pictures at the screen's size, so the view always fits
    // them to the screen whatever the user's scaling options say.
    virtual bool composedAtScreenSize() const { return false; }
    // During a slideshow the stage puts every file into the multishow grid instead of
    // the view.
    virtual bool showsFilesInGrid() const { return false; }
    // In the modes that have one, a photo comes through a transition during a slideshow,
    // unless the user stepped to it. The transition never lasts longer than the step it
    // belongs to, so the next photo never cuts it short.
    PhotoArrival photoArrival(const TSettings& settings, const PhotoStep& step) const;
    // How long a shown file stays, in milliseconds, for a delay of `delayMs`; the
    // change to the next file counts in. `stepsShown` counts the files shown since the
    // slideshow started; a step is never shorter than the one before it.
    virtual int stepIntervalMs(int delayMs, const TSettings& settings, int stepsShown) const;

protected:
    // The transition the stage's photos come through, before it is fitted into its step;
    // by default a photo simply replaces the last.
    virtual PhotoArrival transitionArrival(const TSettings& settings, const PhotoStep& step) const;
    // The transition of the user's selection, when transitions are on.
    static PhotoArrival TransitionArrival(const TSettings& settings, const PhotoStep& step, int transitionMs);

private:
    DisplayMode mode_;
};

// The stage of `mode`; DisplayMode::None gives the plain photo path.
const DisplayStage& StageFor(DisplayMode mode);

}  // namespace orvia
