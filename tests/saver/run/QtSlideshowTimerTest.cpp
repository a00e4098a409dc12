#include "saver/run/QtSlideshowTimer.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

namespace orvia {
namespace {

// The delay counts from the moment a file is shown, so the timer may be late by a
// moment but never early. A coarse timer moves its tick up to 5 % either way to share
// wake-ups with other timers; several rounds make sure one of them would show it.
TEST(QtSlideshowTimer, NeverTicksBeforeItsInterval) {
    constexpr int kIntervalMs = 210;
    QElapsedTimer sinceEnabled;
    qint64 tickedAfterMs = -1;
    QtSlideshowTimer timer([&] { tickedAfterMs = sinceEnabled.elapsed(); });
    timer.setInterval(kIntervalMs);
    for (int round = 0; round < 12; ++round) {
        tickedAfterMs = -1;
        sinceEnabled.start();
        timer.setEnabled(true);
        ASSERT_TRUE(test::WaitUntil([&] { return tickedAfterMs >= 0; }, 5000));
        timer.setEnabled(false);
        EXPECT_GE(tickedAfterMs, kIntervalMs) << "round " << round;
    }
}

}  // namespace
}  // namespace orvia
