#include "platform/WaylandIdleTime.h"
#include "tests/host/HostProcessFixture.h"
#include "tests/platform/IdleCompositor.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace orvia {
namespace {

// The real orvia-host on a Wayland desktop without GNOME's idle monitor: a compositor of
// the test's own tells it when the user went idle and came back.
class ScreenSaverHostOnWayland : public test::HostProcessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtimeDir_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtimeDir_.path().toUtf8());
        compositor_ = std::make_unique<test::IdleCompositor>(true);
        ASSERT_FALSE(compositor_->socketName().isEmpty());
        HostProcessFixture::SetUp();
    }

    void TearDown() override {
        HostProcessFixture::TearDown();
        compositor_.reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void startHost() {
        ASSERT_NO_FATAL_FAILURE(HostProcessFixture::startHost(host_, [this](QProcessEnvironment& environment) {
            environment.remove("DISPLAY");
            environment.insert("WAYLAND_DISPLAY", compositor_->socketName());
            environment.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
        }));
        ASSERT_TRUE(idleTimeRead()) << log_.constData();
    }

    QTemporaryDir runtimeDir_;
    std::unique_ptr<test::IdleCompositor> compositor_;
};

TEST_F(ScreenSaverHostOnWayland, StartsTheSaverOnceTheCompositorSaysTheUserIsIdleLongEnough) {
    ASSERT_NO_FATAL_FAILURE(startHost());
    EXPECT_TRUE(log_.contains("idle time from \"the Wayland compositor's idle notifications\"")) << log_.constData();
    outlastTheTimeOut();
    EXPECT_TRUE(saver_.starts().isEmpty()) << "the compositor has not said the user went idle";

    // The compositor says so once the user has been idle for the time the host asked for;
    // the host counts on from there to the time-out of 2 seconds.
    compositor_->userWentIdle();
    QElapsedTimer sinceIdled;
    sinceIdled.start();
    ASSERT_TRUE(startsReach(1)) << log_.constData();
    EXPECT_GE(sinceIdled.elapsed(), 2000 - qint64{WaylandIdleTime::kNoticeAfterMs} - 200);
    EXPECT_LE(sinceIdled.elapsed(), 3500 - qint64{WaylandIdleTime::kNoticeAfterMs});
    EXPECT_EQ(saver_.starts(), QStringList{"/s"});

    compositor_->userCameBack();
    saver_.endRun();
    ASSERT_TRUE(logged("run ended"));
    outlastTheTimeOut();
    EXPECT_EQ(saver_.starts().size(), 1) << "the user is back";
}

TEST_F(ScreenSaverHostOnWayland, TheHostEndsWithItsCompositor) {
    ASSERT_NO_FATAL_FAILURE(startHost());
    compositor_->end();
    EXPECT_TRUE(host_.waitForFinished(10000)) << log_.constData();
}

}  // namespace
}  // namespace orvia
