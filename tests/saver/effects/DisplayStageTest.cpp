/*
 * Tests StageFor, which gives each DisplayMode a stage describing how the mode is shown. The first
 * test reads each stage's fixed traits: staying on the primary monitor, being built, being
 * composed at screen size and showing files in a grid. The other two drive photoArrival with a
 * TSettings and a PhotoStep. They check whether a photo comes through a transition and for how
 * many milliseconds.
 */
#include "saver/effects/DisplayStage.h"

#include "saver/settings/TSettings.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(DisplayStage, EachModeHasItsStageAndNoPickHasThePlainPath) {
    for (DisplayMode mode : {DisplayMode::None, DisplayMode::FullScreen, DisplayMode::Multishow, DisplayMode::PhotoPile,
                             DisplayMode::MemoryWall}) {
        // Each stage reports back the mode it was made for.
        EXPECT_EQ(StageFor(mode).mode(), mode);
    }
    EXPECT_TRUE(StageFor(DisplayMode::FullScreen).keepsToPrimaryMonitor());
    for (DisplayMode mode :
         {DisplayMode::None, DisplayMode::Multishow, DisplayMode::PhotoPile, DisplayMode::MemoryWall}) {
        EXPECT_FALSE(StageFor(mode).keepsToPrimaryMonitor()) << "mode " << int(mode) << " spans the desktop";
    }
    for (DisplayMode mode :
         {DisplayMode::FullScreen, DisplayMode::Multishow, DisplayMode::PhotoPile, DisplayMode::MemoryWall}) {
        EXPECT_TRUE(StageFor(mode).isBuilt()) << "mode " << int(mode);
    }
    // None is the one mode whose stage is not built.
    EXPECT_FALSE(StageFor(DisplayMode::None).isBuilt()) << "no pick draws nothing of its own";
    EXPECT_TRUE(StageFor(DisplayMode::PhotoPile).composedAtScreenSize());
    EXPECT_TRUE(StageFor(DisplayMode::MemoryWall).composedAtScreenSize());
    EXPECT_FALSE(StageFor(DisplayMode::FullScreen).composedAtScreenSize());
    EXPECT_FALSE(StageFor(DisplayMode::Multishow).composedAtScreenSize());
    for (DisplayMode mode :
         {DisplayMode::None, DisplayMode::FullScreen, DisplayMode::PhotoPile, DisplayMode::MemoryWall}) {
        EXPECT_FALSE(StageFor(mode).showsFilesInGrid()) << "mode " << int(mode);
    }
    EXPECT_TRUE(StageFor(DisplayMode::Multishow).showsFilesInGrid());
}

// Inputs are the mode, TransEnabled and the step's slideshow and user flags; the last two fields
// are the expected answer.
struct ArrivalCase {
    DisplayMode mode;
    bool transEnabled;
    bool slideshowActive;
    bool userStepped;
    bool throughTransition;
    int transitionMs;
};

TEST(DisplayStage, APhotoComesThroughTheModesTransitionOnlyAsASlideshowStep) {
    // Only a slideshow step, not one the user made, with transitions enabled, goes through a
    // transition: full screen takes TransDuration, the wall MemoryWallTransDuration.
    const ArrivalCase cases[] = {
        {DisplayMode::FullScreen, true, true, false, true, 2500},
        {DisplayMode::FullScreen, true, true, true, false, 0},
        {DisplayMode::FullScreen, true, false, false, false, 0},
        {DisplayMode::FullScreen, false, true, false, false, 0},
        {DisplayMode::MemoryWall, true, true, false, true, 4500},
        // Transitions belong to full screen display; the grid and the pile replace
        // photos plainly, the wall has its own push.
        {DisplayMode::Multishow, true, true, false, false, 0},
        {DisplayMode::PhotoPile, true, true, false, false, 0},
        {DisplayMode::None, true, true, false, false, 0},
    };
    TSettings settings;
    // Large enough that the cap tested below leaves both durations whole.
    settings.SlideshowDelay = 10;  // steps long enough for every transition
    settings.TransDuration = 2500;
    settings.MemoryWallTransDuration = 4500;
    for (const ArrivalCase& c : cases) {
        settings.TransEnabled = c.transEnabled;
        const PhotoArrival arrival =
            StageFor(c.mode).photoArrival(settings, PhotoStep{c.slideshowActive, c.userStepped});
        EXPECT_EQ(arrival.throughTransition, c.throughTransition) << "mode " << int(c.mode);
        EXPECT_EQ(arrival.transitionMs, c.transitionMs) << "mode " << int(c.mode);
    }
}

// The delay position and mode in, the capped transition length out.
struct CapCase {
    DisplayMode mode;
    int delayPosition;
    int transitionMs;
};

// The next photo comes one step after this one; its transition must be over by then.
TEST(DisplayStage, ATransitionNeverOutlastsItsStep) {
    // Full screen keeps its 3000 ms at positions 2 and 0, while the wall's 3000 ms is cut to 2000
    // at position 2 and 1000 at position 1.
    const CapCase cases[] = {
        {DisplayMode::FullScreen, 2, 3000},  // the step is the delay plus the transition
        {DisplayMode::FullScreen, 0, 3000}, {DisplayMode::MemoryWall, 2, 2000},  // a first wall step is the delay alone
        {DisplayMode::MemoryWall, 1, 1000}, {DisplayMode::Multishow, 0, 0},
    };
    TSettings settings;
    settings.TransEnabled = true;
    settings.TransDuration = 3000;
    settings.MemoryWallTransDuration = 3000;
    for (const CapCase& c : cases) {
        settings.SlideshowDelay = c.delayPosition;
        const PhotoArrival arrival = StageFor(c.mode).photoArrival(settings, PhotoStep{true, false});
        EXPECT_EQ(arrival.transitionMs, c.transitionMs) << "mode " << int(c.mode) << " delay " << c.delayPosition;
        // A transition is reported exactly when its capped length is above 0.
        EXPECT_EQ(arrival.throughTransition, c.transitionMs > 0) << "mode " << int(c.mode);
    }
}

}  // namespace
}  // namespace orvia
