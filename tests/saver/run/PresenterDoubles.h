#pragma once

// Stand-ins for the slideshow and the caption facts around a file presenter under test.
#include "saver/run/CaptionBuilder.h"
#include "saver/run/Slideshow.h"

namespace orvia::test {

class NoCaptionFacts final : public CaptionSource {
public:
    TDateTime pictureDate(const QString&) override { return 0; }
    CameraFacts cameraFacts(const QString&) override { return {}; }
    QString description(const QString&) override { return {}; }
};

// The slideshow's side of a presenter test: a timer that never fires by itself.
class StillTimer final : public SlideshowTimer, public SlideshowHost {
public:
    void setInterval(int milliseconds) override { interval_ = milliseconds; }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isEnabled() const override { return enabled_; }
    int fileCount() override { return 1; }
    bool stepPlayOrder(bool) override { return true; }
    void loadCurrentFile(int) override {}
    void postMessage(int) override {}
    bool currentFilePlaysInPanel() override { return false; }
    bool displayControllerBusy() override { return false; }
    bool displayInitialised() override { return true; }
    bool isScreenSaverRun() override { return true; }
    bool currentFileIsFirst() override { return true; }
    void setPlayDirection(int) override {}
    void clearGrouping() override {}
    void startPlaying() override {}
    void stopPlaying() override {}
    void changeWallpaper() override {}

private:
    int interval_ = 2000;
    bool enabled_ = false;
};

}  // namespace orvia::test
