#include "platform/WaylandIdleTime.h"
#include "tests/platform/IdleCompositor.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace orvia {
namespace {

// The idle source over a real Wayland connection to a compositor of the test's own, with a
// clock of the test's own.
class WaylandIdleTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtimeDir_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtimeDir_.path().toUtf8());
    }

    void TearDown() override {
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    std::unique_ptr<WaylandIdleTime> open(test::IdleCompositor& compositor) {
        qputenv("WAYLAND_DISPLAY", compositor.socketName().toUtf8());
        return WaylandIdleTime::Open([this] { return now_; });
    }

    QTemporaryDir runtimeDir_;
    qint64 now_ = 0;
};

TEST_F(WaylandIdleTimeTest, CountsTheIdleTimeFromTheCompositorsWordUntilTheUserComesBack) {
    test::IdleCompositor compositor(true);
    ASSERT_FALSE(compositor.socketName().isEmpty());
    const std::unique_ptr<WaylandIdleTime> source = open(compositor);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(test::WaitUntil([&compositor] { return compositor.requestedTimeoutMs() != 0; }));
    EXPECT_EQ(compositor.requestedTimeoutMs(), WaylandIdleTime::kNoticeAfterMs);
    EXPECT_EQ(source->idleMilliseconds(), 0);

    now_ = 5000;
    compositor.userWentIdle();
    ASSERT_TRUE(test::WaitUntil([&source] { return source->idleMilliseconds() != 0; }));
    now_ = 8000;
    EXPECT_EQ(source->idleMilliseconds(), 3000 + qint64{WaylandIdleTime::kNoticeAfterMs});

    compositor.userCameBack();
    EXPECT_TRUE(test::WaitUntil([&source] { return source->idleMilliseconds() == 0; }));
    EXPECT_TRUE(source->connected());
}

TEST_F(WaylandIdleTimeTest, TheSourceEndsWithItsCompositor) {
    test::IdleCompositor compositor(true);
    const std::unique_ptr<WaylandIdleTime> source = open(compositor);
    ASSERT_NE(source, nullptr);
    compositor.end();
    EXPECT_TRUE(test::WaitUntil([&source] { return !source->idleMilliseconds() && !source->connected(); }));
}

TEST_F(WaylandIdleTimeTest, NoSourceWithoutACompositorThatOffersIdleNotifications) {
    test::IdleCompositor withoutNotifier(false);
    EXPECT_EQ(open(withoutNotifier), nullptr);
    qputenv("WAYLAND_DISPLAY", "orvia-no-such-compositor");
    EXPECT_EQ(WaylandIdleTime::Open([] { return 0; }), nullptr);
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(WaylandIdleTime::Open([] { return 0; }), nullptr);
}

}  // namespace
}  // namespace orvia
