#include "saver/run/Slideshow.h"

#include "saver/effects/DisplayStage.h"
#include "saver/run/RunFlags.h"
#include "saver/settings/TSettings.h"

#include <algorithm>

namespace orvia {

Slideshow::Slideshow(TSettings& settings, RunFlags& flags, SlideshowTimer& timer, SlideshowHost& host,
                     std::function<int(int)> randomBelow)
    : settings_(settings), flags_(flags), timer_(timer), host_(host), picker_(std::move(randomBelow)) {}

void Slideshow::ActivateSlideshow(bool on, DisplayMode mode) {
    if (on && host_.fileCount() == 0) {
        return;
    }
    flags_.pausePending = false;
    memoryWallSteps_ = 0;
    UpdateSlideInterval();
    if (on) {
        host_.setPlayDirection(startingDirection());
    }
    if (on == flags_.slideshowActive) {
        return;
    }
    if (on) {
        host_.clearGrouping();
    }
    flags_.slideshowActive = on;
    if (on) {
        ResetDisplayModePick();
        if (mode != DisplayMode::None) {
            picker_.holdPick(mode);
        }
        host_.startPlaying();
        if (!flags_.loading) {
            slideshowtimerTimer();
        }
        return;
    }
    if (flags_.loading) {
        flags_.loadCancelRequested = true;
    }
    host_.stopPlaying();
}

// The stored order, except that backwards from the first file there is nothing to
// play: that start plays forwards.
int Slideshow::startingDirection() {
    constexpr int kForward = 0;
    constexpr int kBackward = 1;
    if (settings_.SlideshowDirection == kBackward && host_.currentFileIsFirst()) {
        return kForward;
    }
    return settings_.SlideshowDirection;
}

void Slideshow::slideshowtimerTimer() {
    // While the configuration window is open over a run the ticks are ignored; the
    // timer keeps running so the show goes on when it closes.
    if (flags_.configurationOpen) {
        return;
    }
    timer_.setEnabled(false);
    if (flags_.pausePending) {
        flags_.pausePending = false;
        return;
    }
    if (!flags_.slideshowActive) {
        return;
    }
    host_.stepPlayOrder(flags_.previousPending);
    if (flags_.previousPending || flags_.nextPending) {
        flags_.navigationUsed = true;
    }
    flags_.previousPending = false;
    flags_.nextPending = false;
    // The wallpaper changes once per run, at its second step.
    if (settings_.RandomWallpaper && host_.isScreenSaverRun() && flags_.fileShown && !flags_.wallpaperChanged) {
        flags_.wallpaperChanged = true;
        host_.changeWallpaper();
    }
    host_.loadCurrentFile(1);
}

void Slideshow::UpdateSlideInterval() {
    // A failed file goes on at once, without asking for a pick.
    const DisplayMode mode = flags_.fastAdvance ? DisplayMode::None : CurrentDisplayMode();
    timer_.setInterval(SlideInterval(delayPosition(), flags_.fastAdvance, StageFor(mode), settings_, memoryWallSteps_));
}

DisplayMode Slideshow::CurrentDisplayMode() {
    return picker_.CurrentDisplayMode(settings_.SlideshowMode);
}

const DisplayStage& Slideshow::stage() {
    return StageFor(CurrentDisplayMode());
}

bool Slideshow::IsBusy() {
    return flags_.loading || host_.displayControllerBusy() || !flags_.dialogFree;
}

void Slideshow::FileLoadingCompleted() {
    flags_.loading = false;
    if (flags_.slideshowActive) {
        flags_.fileDone = true;
    }
}

bool Slideshow::mediaHoldsTimer() {
    return host_.currentFilePlaysInPanel() && !flags_.mediaFinished;
}

void Slideshow::doidle() {
    if (settings_.AlternativeSSLoad) {
        if (flags_.fileDone && flags_.slideshowActive) {
            flags_.fileDone = false;
            UpdateSlideInterval();
            if (flags_.previousPending || flags_.nextPending) {
                host_.postMessage(kAdvanceNow);
                return;
            }
            // A playing video or sound re-arms the timer when its track ends.
            if (!mediaHoldsTimer()) {
                timer_.setEnabled(true);
            }
            return;
        }
    } else if (!flags_.loading && !host_.displayControllerBusy() && flags_.dialogFree && !flags_.reloadPending &&
               flags_.slideshowActive && !timer_.isEnabled() && !mediaHoldsTimer()) {
        UpdateSlideInterval();
        timer_.setEnabled(true);
        return;
    }
    if (zoomQualityPending) {
        zoomQualityPending = false;
        host_.postMessage(kZoomQuality);
        return;
    }
    if (flags_.slideshowActive || flags_.loading || !host_.displayInitialised() || IsBusy()) {
        return;
    }
    if (flags_.reloadPending) {
        flags_.reloadPending = false;
        host_.postMessage(kReloadCurrent);
    } else if (flags_.showPending) {
        flags_.showPending = false;
        host_.postMessage(kShowCurrent);
    }
}

void Slideshow::mediaTrackEnded() {
    if (flags_.slideshowActive) {
        timer_.setEnabled(true);
    }
}

bool Slideshow::mayStartLoad(bool requestedIsShown) {
    if (!IsBusy()) {
        return true;
    }
    if (requestedIsShown) {
        return false;
    }
    if (flags_.loading && !flags_.slideshowActive) {
        flags_.loadCancelRequested = true;
    } else if (!flags_.slideshowActive || settings_.AlternativeSSLoad) {
        flags_.reloadPending = true;
    }
    return false;
}

bool Slideshow::beginLoad() {
    flags_.fastAdvance = false;
    if (flags_.loading) {
        flags_.loadCancelRequested = true;
        return false;
    }
    flags_.reloadPending = false;
    flags_.showPending = false;
    flags_.loading = true;
    return true;
}

int Slideshow::delayPosition() const {
    return settings_.SlideshowDelay;
}

void Slideshow::DelayTrackChange(int position) {
    settings_.SlideshowDelay = std::clamp(position, 0, kLongestDelayPosition);
    UpdateSlideInterval();
}

}  // namespace orvia
