#include "saver/media/StallWatch.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// Ticks at `position` until the watch reports a stall; the number of ticks it took.
int ticksUntilStalled(StallWatch& watch, qint64 position, bool paused, int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
        if (watch.tick(position, paused).stalled)
            return tick;
    }
    return -1;
}

TEST(StallWatch, StopsWaitingAfterTheTimeOut) {
    StallWatch watch;
    EXPECT_EQ(ticksUntilStalled(watch, 0, false, 100), 16);  // 15 ticks of 200 ms are 3 s

    StallWatch oneSecond;
    oneSecond.setTimeOutSeconds(1);
    EXPECT_EQ(ticksUntilStalled(oneSecond, 0, false, 100), 6);
}

TEST(StallWatch, MovementRestartsTheCountAndIsReportedOnce) {
    StallWatch watch;
    for (int tick = 0; tick < 15; ++tick)
        ASSERT_FALSE(watch.tick(0, false).stalled);
    EXPECT_TRUE(watch.tick(400, false).positionChanged);
    EXPECT_FALSE(watch.tick(400, false).positionChanged);
    EXPECT_EQ(ticksUntilStalled(watch, 400, false, 100), 15);
}

TEST(StallWatch, PausedTicksDoNotCount) {
    StallWatch watch;
    EXPECT_EQ(ticksUntilStalled(watch, 0, true, 100), -1);
}

TEST(StallWatch, ResetStartsAgainFromTheBeginning) {
    StallWatch watch;
    watch.tick(5000, false);
    for (int tick = 0; tick < 10; ++tick)
        watch.tick(5000, false);
    watch.reset();
    EXPECT_TRUE(watch.tick(5000, false).positionChanged);
    EXPECT_EQ(ticksUntilStalled(watch, 5000, false, 100), 16);
}

}  // namespace
}  // namespace orvia
