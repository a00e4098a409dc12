/*
 * Checks the slideshow's timing and display-mode choice as plain functions. DelaySeconds and
 * DelayText turn a delay slider position into seconds. SlideInterval turns a position, a failure
 * flag, a stage, the settings and a step count into a timer interval in milliseconds.
 * DisplayModePicker draws from an injected random source until it lands on a mode ticked in a
 * four-character mode string. The random sources here are scripted, so each test can count how
 * many draws a pick costs and confirm that a pick, once made, is kept.
 */
#include "saver/run/SlideshowTiming.h"

#include "saver/effects/DisplayStage.h"
#include "saver/settings/TSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace orvia {
namespace {

// Positions 0 to 10 are whole seconds; above 10 each step adds 5, so 12 gives 10 + 2 × 5 = 20 and
// 20 gives 60.
TEST(SlideshowTiming, TheDelayTable) {
    const std::pair<int, int> table[] = {{0, 0}, {5, 5}, {10, 10}, {11, 15}, {12, 20}, {19, 55}, {20, 60}};
    for (const auto& [position, seconds] : table) {
        EXPECT_EQ(DelaySeconds(position), seconds) << position;
    }
    EXPECT_EQ(DelayText(12), "20 sec");
    EXPECT_EQ(DelayText(0), "0 sec");
}

TEST(SlideshowTiming, IntervalsByDisplayMode) {
    TSettings settings;
    settings.TransDuration = 1500;
    settings.MemoryWallTransDuration = 3000;
    // Wraps SlideInterval so each case names only what it varies; settings is captured by
    // reference, so the flag changes below apply to later calls.
    const auto interval = [&](int position, DisplayMode mode, int stepsShown = 0, bool failed = false) {
        return SlideInterval(position, failed, StageFor(mode), settings, stepsShown);
    };
    // Position 12 is 20 s, plus the 1500 ms transition: 20000 + 1500 = 21500.
    EXPECT_EQ(interval(12, DisplayMode::FullScreen), 21500) << "the transition counts in";

    settings.TransEnabled = false;
    for (DisplayMode mode : {DisplayMode::FullScreen, DisplayMode::Multishow, DisplayMode::PhotoPile}) {
        // A zero delay still yields 100 ms, not 0.
        EXPECT_EQ(interval(0, mode), 100) << "mode " << int(mode);
    }
    settings.TransEnabled = true;
    EXPECT_EQ(interval(0, DisplayMode::Multishow), 100) << "only full screen display adds the transition";

    // On the memory wall the step count decides whether MemoryWallTransDuration is added: one step
    // gives the bare 5000, two give 5000 + 3000 = 8000.
    EXPECT_EQ(interval(5, DisplayMode::MemoryWall, 1), 5000) << "the first file has no push";
    EXPECT_EQ(interval(5, DisplayMode::MemoryWall, 2), 8000);
    EXPECT_EQ(interval(0, DisplayMode::MemoryWall, 1), 1);

    // A failed file is moved past after 100 ms, whatever the delay position.
    EXPECT_EQ(interval(20, DisplayMode::FullScreen, 0, true), 100);
    EXPECT_EQ(interval(3, DisplayMode::None), 3000) << "no transition time without a pick";
}

// A random source that plays back `values`, then repeats the last one.
std::function<int(int)> playback(QList<int> values, int* calls) {
    // values is captured by copy and the counter through a pointer, so the caller can read and
    // reset the draw count; past the end, the index clamps to size - 1.
    return [values, calls](int bound) {
        const int value = values[std::min<qsizetype>(*calls, values.size() - 1)];
        ++*calls;
        // Every draw asks for a number below 100; the picker folds it onto the four modes itself,
        // as the case where 4 picks the first mode shows.
        EXPECT_EQ(bound, 100);
        return value;
    };
}

// Stage predicate that reports every mode as built, so only the mode string limits the pick.
bool EveryMode(DisplayMode) {
    return true;
}

TEST(DisplayModePicker, PicksOnlyEnabledModesAndKeepsThePick) {
    int calls = 0;
    DisplayModePicker picker(playback({0, 1, 2}, &calls), EveryMode);
    // Draws 0 and 1 land on unticked modes; 2 lands on the third character, photo pile, so the
    // pick costs three draws.
    EXPECT_EQ(picker.CurrentDisplayMode("0010"), DisplayMode::PhotoPile);
    EXPECT_EQ(calls, 3);
    // The second call costs no draw.
    EXPECT_EQ(picker.CurrentDisplayMode("0010"), DisplayMode::PhotoPile) << "the pick holds for the run";
    EXPECT_EQ(calls, 3);

    picker.ResetDisplayModePick();
    calls = 0;
    DisplayModePicker again(playback({4, 7}, &calls), EveryMode);
    EXPECT_EQ(again.CurrentDisplayMode("1001"), DisplayMode::FullScreen) << "4 mod 4 is the first mode";
}

TEST(DisplayModePicker, EveryEnabledModeIsPickedAtSomePoint) {
    // The C library's old linear congruential generator, in unsigned arithmetic where it wraps.
    std::uint32_t seed = 0;
    std::set<DisplayMode> picks;
    for (int run = 0; run < 200; ++run) {
        // seed is captured by reference, so the 200 pickers consume one continuing sequence rather
        // than each restarting it.
        DisplayModePicker picker(
            [&seed](int bound) {
                // Masking to 31 bits keeps the value non-negative before the modulo.
                seed = (seed * 1103515245u + 12345u) & 0x7fffffffu;
                return int(seed % std::uint32_t(bound));
            },
            EveryMode);
        picks.insert(picker.CurrentDisplayMode("1001"));
    }
    // With "1001" only the first and fourth modes may come up, and over 200 runs both do.
    EXPECT_EQ(picks, (std::set<DisplayMode>{DisplayMode::FullScreen, DisplayMode::MemoryWall}));
}

// A run picks only among the ticked modes whose stage is built (all four are); a string
// that allows none costs no draw and plays full screen display.
TEST(DisplayModePicker, ARunPlaysOnlyTickedModesWhoseStageIsBuilt) {
    struct Case {
        QString stored;
        DisplayMode played;
        int draws;
    };
    // Each run draws 3 (memory wall), 2 (photo pile), 1 (multishow), then 0 (full screen).
    const Case cases[] = {
        {"1000", DisplayMode::FullScreen, 4}, {"1111", DisplayMode::MemoryWall, 1},
        {"0100", DisplayMode::Multishow, 3},  {"1011", DisplayMode::MemoryWall, 1},
        {"0110", DisplayMode::PhotoPile, 2},  {"0011", DisplayMode::MemoryWall, 1},
        {"0000", DisplayMode::FullScreen, 0}, {"", DisplayMode::FullScreen, 0},
    };
    for (const Case& c : cases) {
        int calls = 0;
        // No stage predicate is passed, so the picker's own check of built stages applies.
        DisplayModePicker picker(playback({3, 2, 1, 0}, &calls));
        EXPECT_EQ(picker.CurrentDisplayMode(c.stored), c.played) << c.stored.toStdString();
        // Each refused draw counts, so "1000" costs four: 3, 2 and 1 are refused before 0 is
        // taken.
        EXPECT_EQ(calls, c.draws) << c.stored.toStdString();
    }
}

TEST(DisplayModePicker, FullScreenDisplayWhenAThousandDrawsMissTheEnabledMode) {
    int calls = 0;
    DisplayModePicker picker(playback({0, 1, 2}, &calls), EveryMode);
    // The playback repeats 2 after its third value, so 3 never comes; after 1000 misses the picker
    // gives up and plays full screen display.
    EXPECT_EQ(picker.CurrentDisplayMode("0001"), DisplayMode::FullScreen);
    EXPECT_EQ(calls, 1000);
    // The fallback is kept like any other pick, with no further draws.
    EXPECT_EQ(picker.CurrentDisplayMode("0001"), DisplayMode::FullScreen) << "the pick holds";
    EXPECT_EQ(calls, 1000);
}

}  // namespace
}  // namespace orvia
