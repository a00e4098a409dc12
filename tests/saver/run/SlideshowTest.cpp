#include "saver/run/Slideshow.h"

#include "saver/run/RunFlags.h"
#include "saver/settings/TSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orvia {
namespace {

enum class Outcome { Shown, Fails, Missing, PlaysMedia };

struct FileSpec {
    int loadMs = 50;
    Outcome outcome = Outcome::Shown;
};

// A window that loads files in simulated time: the test's clock only moves when the
// test says so, and the slideshow timer fires when its interval has passed.
class SimulatedRun : public SlideshowTimer, public SlideshowHost {
public:
    explicit SimulatedRun(std::vector<FileSpec> files) : files_(std::move(files)) {
        settings.TransEnabled = false;
        settings.SlideshowMode = QStringLiteral("1000");
        settings.SlideshowDelay = 2;
    }

    Slideshow& slideshow() {
        if (!slideshow_) {
            slideshow_.emplace(settings, flags, *this, *this, [this](int) { return randomValue; });
        }
        return *slideshow_;
    }

    // Runs the simulation until `until` milliseconds.
    void runUntil(int until) {
        while (true) {
            std::optional<int> next;
            if (loadEndsAt_) {
                next = *loadEndsAt_;
            }
            if (enabled_ && (!next || enabledAt_ + interval_ < *next)) {
                next = enabledAt_ + interval_;
            }
            if (!next || *next > until) {
                break;
            }
            now = *next;
            if (loadEndsAt_ && *loadEndsAt_ == now) {
                finishLoad();
            } else {
                ticks.push_back(now);
                slideshow().slideshowtimerTimer();
            }
            slideshow().doidle();
        }
        now = until;
    }

    // SlideshowTimer
    void setInterval(int milliseconds) override { interval_ = milliseconds; }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        if (enabled && !enabled_) {
            enabledAt_ = now;
        }
        enabled_ = enabled;
    }
    bool isEnabled() const override { return enabled_; }

    // SlideshowHost
    int fileCount() override { return int(files_.size()); }
    bool stepPlayOrder(bool back) override {
        current_ = started_ ? (current_ + (back ? -1 : 1) + fileCount()) % fileCount() : current_;
        started_ = true;
        return true;
    }
    void loadCurrentFile(int) override {
        if (!slideshow().mayStartLoad(false) || !slideshow().beginLoad()) {
            return;
        }
        ++loadsStarted;
        loadEndsAt_ = now + files_[current_].loadMs;
    }
    void postMessage(int number) override {
        posted.push_back(number);
        if (number == Slideshow::kAdvanceNow) {
            slideshow().slideshowtimerTimer();
        }
    }
    bool currentFilePlaysInPanel() override { return files_[current_].outcome == Outcome::PlaysMedia; }
    bool displayControllerBusy() override { return false; }
    bool displayInitialised() override { return true; }
    bool isScreenSaverRun() override { return true; }
    bool currentFileIsFirst() override { return current_ == 0; }
    void setPlayDirection(int direction) override { playDirection = direction; }
    void clearGrouping() override {}
    void startPlaying() override { started_ = false; }
    void stopPlaying() override {}
    void changeWallpaper() override { ++wallpaperChanges; }

    // A load in progress finishes now, as the file loader would end it.
    void finishLoad() {
        loadEndsAt_.reset();
        const FileSpec& file = files_[current_];
        if (file.outcome == Outcome::Fails) {
            flags.mediaFinished = true;
            flags.fastAdvance = true;
        } else {
            flags.mediaFinished = file.outcome != Outcome::PlaysMedia;
        }
        if (file.outcome != Outcome::Missing) {
            flags.fileShown = true;
        }
        shown.push_back({current_, now});
        slideshow().FileLoadingCompleted();
    }

    TSettings settings;
    RunFlags flags;
    int randomValue = 0;  // the display-mode pick's position
    int now = 0;
    int loadsStarted = 0;
    int wallpaperChanges = 0;
    int playDirection = -1;  // the order the last start asked for
    std::vector<int> ticks;
    std::vector<int> posted;
    struct Shown {
        int file;
        int at;
    };
    std::vector<Shown> shown;

private:
    std::vector<FileSpec> files_;
    std::optional<Slideshow> slideshow_;
    std::optional<int> loadEndsAt_;
    int current_ = 0;
    bool started_ = false;
    bool enabled_ = false;
    int interval_ = 0;
    int enabledAt_ = 0;
};

TEST(Slideshow, EachFileStaysTheWholeDelayFromTheMomentItIsShown) {
    SimulatedRun run({{100}, {1500}, {40}});
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(10000);
    ASSERT_GE(run.shown.size(), 3u);
    EXPECT_EQ(run.shown[0].file, 0) << "the first file comes at once";
    EXPECT_EQ(run.shown[0].at, 100);
    for (size_t i = 0; i + 1 < run.shown.size() && i < run.ticks.size(); ++i) {
        EXPECT_EQ(run.ticks[i] - run.shown[i].at, 2000) << "a slow load does not eat into the next file's time";
    }
    EXPECT_EQ(run.shown[1].at, 100 + 2000 + 1500);
    EXPECT_EQ(run.shown[2].at, 3600 + 2000 + 40);
}

TEST(Slideshow, OnlyOneLoadIsInFlight) {
    SimulatedRun run({{1000}, {1000}});
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(500);
    run.loadCurrentFile(1);  // a step asked for while the first file still loads
    EXPECT_EQ(run.loadsStarted, 1);
    EXPECT_TRUE(run.flags.reloadPending) << "the refused request is remembered";
    run.slideshow().slideshowtimerTimer();
    EXPECT_EQ(run.loadsStarted, 1);
}

TEST(Slideshow, AFailingFileMovesOnAfterAHundredMilliseconds) {
    SimulatedRun run({{10, Outcome::Fails}, {10}});
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(5000);
    ASSERT_GE(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[1].at - run.shown[0].at, 100 + 10);
}

TEST(Slideshow, AMissingFileWaitsOneNormalInterval) {
    SimulatedRun run({{10, Outcome::Missing}, {10}});
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(5000);
    ASSERT_GE(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[1].at - run.shown[0].at, 2000 + 10);
}

TEST(Slideshow, TheSameRhythmWithoutTheAlternativeLoad) {
    SimulatedRun run({{100}, {700}, {40}});
    run.settings.AlternativeSSLoad = false;
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(10000);
    ASSERT_GE(run.shown.size(), 3u);
    EXPECT_EQ(run.shown[1].at, 100 + 2000 + 700);
    EXPECT_EQ(run.shown[2].at, 2800 + 2000 + 40);
}

TEST(Slideshow, APlayingVideoHoldsTheTimerUntilItsTrackEnds) {
    SimulatedRun run({{10, Outcome::PlaysMedia}, {10}});
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(30000);
    EXPECT_EQ(run.shown.size(), 1u) << "a video longer than the delay plays on";
    run.flags.mediaFinished = true;
    run.slideshow().mediaTrackEnded();
    run.runUntil(32010);
    ASSERT_EQ(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[1].at, 32010) << "the next file follows one interval after the end";
}

TEST(Slideshow, TransitionTimeCountsInButNotBeforeTheWallsFirstPush) {
    SimulatedRun fullScreen({{0}, {0}});
    fullScreen.settings.TransEnabled = true;
    fullScreen.settings.SlideshowDelay = 12;
    fullScreen.slideshow().ActivateSlideshow(true);
    fullScreen.runUntil(0);
    EXPECT_EQ(fullScreen.interval(), 21500);

    SimulatedRun wall({{0}, {0}, {0}});
    wall.settings.SlideshowMode = QStringLiteral("0001");
    wall.settings.TransEnabled = true;
    wall.settings.SlideshowDelay = 5;
    wall.randomValue = 3;
    wall.slideshow().ActivateSlideshow(true);
    wall.runUntil(1);
    EXPECT_EQ(wall.slideshow().CurrentDisplayMode(), DisplayMode::MemoryWall);
    EXPECT_EQ(wall.interval(), 5000) << "the first wall comes without a push";
}

TEST(Slideshow, APendingPauseSwallowsTheComingTick) {
    SimulatedRun run({{500}, {10}});
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(100);
    run.flags.pausePending = true;
    run.runUntil(600);
    run.slideshow().slideshowtimerTimer();
    EXPECT_FALSE(run.flags.pausePending);
    EXPECT_EQ(run.loadsStarted, 1) << "the tick was swallowed";
    EXPECT_FALSE(run.isEnabled());
}

TEST(Slideshow, AStepHeldDuringATransitionIsTakenWhenTheLoadEnds) {
    SimulatedRun run({{500}, {10}, {10}});
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(100);
    run.flags.nextPending = true;
    run.runUntil(520);
    EXPECT_EQ(run.posted, std::vector<int>{Slideshow::kAdvanceNow});
    ASSERT_EQ(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[1].at, 510) << "advanced at once, without waiting for the tick";
    EXPECT_TRUE(run.flags.navigationUsed) << "its file comes without a transition";
}

TEST(Slideshow, TicksAreIgnoredWhileTheConfigurationIsOpen) {
    SimulatedRun run({{0}, {0}});
    run.slideshow().ActivateSlideshow(true);
    run.runUntil(10);
    run.flags.configurationOpen = true;
    run.slideshow().slideshowtimerTimer();
    EXPECT_TRUE(run.isEnabled()) << "the timer keeps running";
    EXPECT_EQ(run.loadsStarted, 1);
}

TEST(Slideshow, StartingAndStopping) {
    SimulatedRun empty({});
    empty.slideshow().ActivateSlideshow(true);
    EXPECT_FALSE(empty.flags.slideshowActive) << "nothing to play";

    SimulatedRun run({{1000}, {10}});
    run.settings.SlideshowDirection = 1;
    run.slideshow().ActivateSlideshow(true);
    EXPECT_EQ(run.playDirection, 0) << "backwards from the first file plays forwards";
    EXPECT_EQ(run.settings.SlideshowDirection, 1) << "the stored order stays";
    run.runUntil(500);
    run.slideshow().ActivateSlideshow(false);
    EXPECT_TRUE(run.flags.loadCancelRequested) << "the load in progress is asked to stop";
    EXPECT_FALSE(run.flags.slideshowActive);
}

TEST(Slideshow, TheWallpaperChangesOnceAtTheSecondStep) {
    SimulatedRun run({{0}, {0}, {0}});
    run.settings.RandomWallpaper = true;
    run.slideshow().ActivateSlideshow(true);
    EXPECT_EQ(run.wallpaperChanges, 0);
    run.runUntil(10000);
    EXPECT_EQ(run.wallpaperChanges, 1);
}

}  // namespace
}  // namespace orvia
