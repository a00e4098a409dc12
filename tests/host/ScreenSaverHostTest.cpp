/*
 * Runs ScreenSaverHost in-process with a fake idle-time source, a fake inhibitor and a clock read
 * from now_, and has it start the saver script. The fake idle time stays at one hour, so each test
 * moves the clock to decide when the 60 s time-out is reached. The tests then wait on the script's
 * "starts" file or on the count of idle-time reads.
 */
#include "host/ScreenSaverHost.h"
#include "platform/FakeIdleDesktop.h"
#include "tests/host/SaverScript.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// The host with an idle time and a clock of the test's own, starting a stand-in saver.
class ScreenSaverHostTest : public ::testing::Test {
protected:
    // An hour of idle time is far past the time-out, so only the clock decides when a start is
    // due.
    ScreenSaverHostTest() {
        idleTime_.setIdleMilliseconds(3600000);
        host_.start();
    }

    // These members are declared before host_ and so exist before it is built, which matters
    // because the host is given references to them.
    test::SaverScript saver_;
    FakeIdleTimeSource idleTime_;
    FakeIdleInhibitor inhibitor_;
    qint64 now_ = 0;
    ScreenSaverHost host_{idleTime_,
                          {&inhibitor_},
                          [this] { return now_; },
                          [this] {
                              return SaverSchedule::Settings{true, saver_.program(), 60};
                          }};
};

TEST_F(ScreenSaverHostTest, StartsTheSaverWithSlashSOncePerRunAndAgainAfterItEnds) {
    now_ = 60000;
    ASSERT_TRUE(test::WaitUntil([this] { return saver_.starts().size() == 1; }));
    EXPECT_EQ(saver_.starts().first(), QStringLiteral("/s"));

    // The time goes on while the run lasts; the host only waits.
    now_ = 600000;
    // Reads are counted before the run ends. A read after that shows the host has checked again,
    // and with now_ at 600 s it must not start, because the count restarts at the run's end.
    const int readsDuringRun = idleTime_.reads();
    saver_.endRun();
    ASSERT_TRUE(test::WaitUntil([this, readsDuringRun] { return idleTime_.reads() > readsDuringRun; }));
    EXPECT_EQ(saver_.starts().size(), 1) << "the count starts afresh at the run's end";

    // Sixty seconds after the run's end is due, giving the second start.
    now_ += 60000;
    ASSERT_TRUE(test::WaitUntil([this] { return saver_.starts().size() == 2; }));
}

TEST_F(ScreenSaverHostTest, StartsNothingWhileAnInhibitorHolds) {
    inhibitor_.hold(QStringLiteral("a presentation"));
    now_ = 60000;
    const int reads = idleTime_.reads();
    // More than one further read shows the host checked with the inhibitor in place, not just once
    // before it.
    ASSERT_TRUE(test::WaitUntil([this, reads] { return idleTime_.reads() > reads + 1; }));
    EXPECT_TRUE(saver_.starts().isEmpty());

    inhibitor_.release();
    // The hold was last seen at 60 s, and the count restarts when it ends, so 120 s is the first
    // due time.
    now_ = 120000;
    ASSERT_TRUE(test::WaitUntil([this] { return saver_.starts().size() == 1; }));
}

TEST_F(ScreenSaverHostTest, EndsWhenTheDesktopGoes) {
    bool gone = false;
    QObject::connect(&host_, &ScreenSaverHost::desktopGone, [&gone] { gone = true; });
    // Losing the idle-time source must end the host through desktopGone, without starting the
    // saver.
    idleTime_.disconnect();
    ASSERT_TRUE(test::WaitUntil([&gone] { return gone; }));
    EXPECT_TRUE(saver_.starts().isEmpty());
}

}  // namespace
}  // namespace orvia
