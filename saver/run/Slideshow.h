#pragma once

#include "saver/run/SlideshowTiming.h"

#include <QString>
#include <functional>

namespace orvia {

class DisplayStage;
struct RunFlags;
struct TSettings;

// The slideshow's timer. It never runs while a file loads: a tick disables it, and
// only the idle handler (or the end of a media track) enables it again once the file
// has been shown, so the interval counts from the moment a file is on screen.
class SlideshowTimer {
public:
    virtual ~SlideshowTimer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
};

// What the slideshow asks of the window it plays in.
class SlideshowHost {
public:
    virtual ~SlideshowHost() = default;
    virtual int fileCount() = 0;
    // One step of the play order; false when there was nothing to step to.
    virtual bool stepPlayOrder(bool back) = 0;
    // LoadFile of the current file.
    virtual void loadCurrentFile(int showMode) = 0;
    // Posts one of the window's own messages (2035 ... 2044) to be handled in turn.
    virtual void postMessage(int number) = 0;
    // The current file is a video or sound in the multimedia panel.
    virtual bool currentFilePlaysInPanel() = 0;
    virtual bool displayControllerBusy() = 0;
    virtual bool displayInitialised() = 0;
    virtual bool isScreenSaverRun() = 0;
    virtual bool currentFileIsFirst() = 0;
    // The play order of this start (0 forward, 1 backward, 2 random); the stored
    // setting is left as it is.
    virtual void setPlayDirection(int direction) = 0;
    virtual void clearGrouping() = 0;
    // The rest of a start after the pick was reset: the window's placement, the
    // compositions' work files, the play order from the current row, the pointer and
    // the background music.
    virtual void startPlaying() = 0;
    // The rest of a stop: the grid, the pointer, the captions and warning, the music.
    virtual void stopPlaying() = 0;
    virtual void changeWallpaper() = 0;
};

// The slideshow: when it starts and stops, which display mode a run uses, how long
// each file stays, which file comes next, and the handshake with the file loader and
// the idle handler that keeps exactly one load in flight.
class Slideshow {
public:
    // Window messages the configuration window posts to itself.
    enum Message {
        kFolderText = 2035,
        kShowCurrent = 2037,
        kReloadCurrent = 2038,
        kPrecacheStep = 2039,
        kZoomQuality = 2041,
        kAdvanceNow = 2044,
    };
    static constexpr int kLongestDelayPosition = 20;

    // `randomBelow(n)` gives a random integer in [0, n) for the display-mode pick. The
    // delay slider works on the record's SlideshowDelay, so what the user sets during a
    // slideshow is what the settings save.
    Slideshow(TSettings& settings, RunFlags& flags, SlideshowTimer& timer, SlideshowHost& host,
              std::function<int(int)> randomBelow);

    // Starts (`on`) or stops the slideshow. A start plays `mode` when one is given (the
    // configuration window's "Multishow"), else a mode picked among the enabled ones.
    void ActivateSlideshow(bool on, DisplayMode mode = DisplayMode::None);
    // The timer's tick; also called to advance at once.
    void slideshowtimerTimer();
    void UpdateSlideInterval();
    DisplayMode CurrentDisplayMode();
    // The stage of the run's display mode.
    const DisplayStage& stage();
    void ResetDisplayModePick() { picker_.ResetDisplayModePick(); }
    bool IsBusy();
    // The end of every file load.
    void FileLoadingCompleted();
    // The idle rules that re-arm the timer, then the window's pending work. Returns
    // once one thing was done.
    void doidle();
    // The multimedia panel finished its track.
    void mediaTrackEnded();

    // A file load may start; when it may not, the request is remembered as the
    // loader's state asks. `requestedIsShown`: the file asked for is the one on screen.
    bool mayStartLoad(bool requestedIsShown);
    // The first steps of showing a file: false when another load still runs (that
    // one is asked to stop instead).
    bool beginLoad();

    // The delay slider (positions 0..20).
    int delayPosition() const;
    void DelayTrackChange(int position);
    QString delayText() const { return DelayText(delayPosition()); }

    // How long the shown file stays, in milliseconds.
    int timerInterval() const { return timer_.interval(); }
    bool timerRunning() const { return timer_.isEnabled(); }
    void stopTimer() { timer_.setEnabled(false); }

    int memoryWallSteps() const { return memoryWallSteps_; }
    void countMemoryWallStep() { ++memoryWallSteps_; }
    bool zoomQualityPending = false;  // the zoom quality changed; re-apply it when idle

private:
    bool mediaHoldsTimer();
    int startingDirection();

    TSettings& settings_;
    RunFlags& flags_;
    SlideshowTimer& timer_;
    SlideshowHost& host_;
    DisplayModePicker picker_;
    int memoryWallSteps_ = 0;
};

}  // namespace orvia
