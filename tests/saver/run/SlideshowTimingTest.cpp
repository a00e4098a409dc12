#include "saver/run/SlideshowTiming.h"

#include <QSet>
#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(SlideshowTiming, TheDelayTable) {
    const std::pair<int, int> table[] = {{0, 0}, {5, 5}, {10, 10}, {11, 15}, {12, 20}, {19, 55}, {20, 60}};
    for (const auto& [position, seconds] : table) {
        EXPECT_EQ(DelaySeconds(position), seconds) << position;
    }
    EXPECT_EQ(DelayText(12), "20 sec");
    EXPECT_EQ(DelayText(0), "0 sec");
}

TEST(SlideshowTiming, IntervalsByDisplayMode) {
    IntervalInputs fullScreen{12, false, 1, true, 1500, 0, 3000};
    EXPECT_EQ(SlideInterval(fullScreen), 21500);

    IntervalInputs zero{0, false, 1, false, 1500, 0, 3000};
    for (int mode : {1, 2, 3}) {
        zero.displayMode = mode;
        EXPECT_EQ(SlideInterval(zero), 100) << "mode " << mode;
    }

    IntervalInputs wall{5, false, 4, true, 1500, 1, 3000};
    EXPECT_EQ(SlideInterval(wall), 5000) << "the first file has no pan";
    wall.memoryWallSteps = 2;
    EXPECT_EQ(SlideInterval(wall), 8000);
    wall = {0, false, 4, true, 1500, 1, 3000};
    EXPECT_EQ(SlideInterval(wall), 1);

    IntervalInputs failed{20, true, 1, true, 1500, 0, 3000};
    EXPECT_EQ(SlideInterval(failed), 100);
    IntervalInputs nothingPicked{3, false, -1, true, 1500, 0, 3000};
    EXPECT_EQ(SlideInterval(nothingPicked), 3000) << "no transition time without a pick";
}

// A random source that plays back `values`, then repeats the last one.
std::function<int(int)> playback(QList<int> values, int* calls) {
    return [values, calls](int bound) {
        const int value = values[std::min<qsizetype>(*calls, values.size() - 1)];
        ++*calls;
        EXPECT_EQ(bound, 100);
        return value;
    };
}

TEST(DisplayModePicker, PicksOnlyEnabledModesAndKeepsThePick) {
    int calls = 0;
    DisplayModePicker picker(playback({0, 1, 2}, &calls));
    EXPECT_EQ(picker.CurrentDisplayMode("0010"), 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(picker.CurrentDisplayMode("0010"), 3) << "the pick holds for the run";
    EXPECT_EQ(calls, 3);

    picker.ResetDisplayModePick();
    calls = 0;
    DisplayModePicker again(playback({4, 7}, &calls));
    EXPECT_EQ(again.CurrentDisplayMode("1001"), 1) << "4 mod 4 is the first mode";
}

TEST(DisplayModePicker, EveryEnabledModeIsPickedAtSomePoint) {
    int seed = 0;
    QSet<int> picks;
    for (int run = 0; run < 200; ++run) {
        DisplayModePicker picker([&seed](int bound) { return (seed = (seed * 1103515245 + 12345) & 0x7fffffff) % bound; });
        picks.insert(picker.CurrentDisplayMode("1001"));
    }
    EXPECT_EQ(picks, (QSet<int>{1, 4}));
}

TEST(DisplayModePicker, NoEnabledModeGivesUpAfterAThousandTries) {
    int calls = 0;
    DisplayModePicker picker(playback({0, 1, 2, 3}, &calls));
    EXPECT_EQ(picker.CurrentDisplayMode("0000"), DisplayModePicker::kNoPick);
    EXPECT_EQ(calls, 1000);
    EXPECT_EQ(picker.CurrentDisplayMode("0000"), DisplayModePicker::kNoPick);
    EXPECT_EQ(calls, 2000) << "a later question tries again";
}

}  // namespace
}  // namespace orvia
