#include "saver/run/TransitionPlayer.h"

#include "saver/run/ImageView.h"
#include "tests/saver/run/TransitionTestSupport.h"

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

namespace orvia {
namespace {

// The left part of the frame shows the end picture, as far as the progress goes.
void RevealFromLeft(const TransitionFrame& frame) {
    const int split = int(frame.progress * frame.out.width());
    for (int y = 0; y < frame.out.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(frame.out.scanLine(y));
        const auto* start = reinterpret_cast<const QRgb*>(frame.start.constScanLine(y));
        const auto* end = reinterpret_cast<const QRgb*>(frame.end.constScanLine(y));
        for (int x = 0; x < frame.out.width(); ++x) {
            out[x] = x < split ? end[x] : start[x];
        }
    }
}

struct ManualClock {
    qint64 now = 1000;
    TransitionPlayer::Clock clock() {
        return [this] { return now; };
    }
};

TEST(TransitionPlayer, FramesFollowTheClockAndTheEndIsAnnouncedOnce) {
    ManualClock time;
    TransitionPlayer player(nullptr, time.clock());
    int finished = 0;
    QObject::connect(&player, &TransitionPlayer::finished, [&] { ++finished; });
    const QImage start = test::TransitionStart();
    const QImage end = test::TransitionEnd();
    player.play(start, end, RevealFromLeft, 1000, 1);
    EXPECT_TRUE(player.isRunning());
    EXPECT_EQ(player.frame(), start);
    time.now += 500;
    player.tick();
    EXPECT_NEAR(test::EndPictureShare(player.frame(), end), 0.5, 0.01);
    time.now += 499;
    player.tick();
    EXPECT_TRUE(player.isRunning());
    time.now += 1;
    player.tick();
    player.tick();
    EXPECT_FALSE(player.isRunning());
    EXPECT_EQ(finished, 1);
}

TEST(TransitionPlayer, AZeroDurationLastsOneMillisecond) {
    ManualClock time;
    TransitionPlayer player(nullptr, time.clock());
    player.play(test::TransitionStart(), test::TransitionEnd(), RevealFromLeft, 0, 1);
    EXPECT_TRUE(player.isRunning());
    time.now += 1;
    player.tick();
    EXPECT_FALSE(player.isRunning());
}

TEST(TransitionPlayer, TheViewPlaysFromWhatItShowedAndKeepsDrawingItsHook) {
    ImageView view;
    view.resize(160, 120);
    view.setImage(test::TransitionStart());
    int hookCalls = 0;
    view.onDrawCanvas = [&](QPainter&, const QRect&) { ++hookCalls; };
    view.PrepareTransition();
    view.setImage(test::TransitionEnd());
    EXPECT_EQ(view.renderFrame(), test::TransitionStart()) << "the new picture waits for the transition";

    QEventLoop loop;
    bool finished = false;
    QObject::connect(&view, &ImageView::transitionFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    view.RunTransition(RevealFromLeft, 60, 1);
    EXPECT_TRUE(view.transitionRunning());
    hookCalls = 0;
    view.renderFrame();
    EXPECT_EQ(hookCalls, 1) << "captions are drawn on every frame";
    loop.exec();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(view.transitionRunning());
    EXPECT_EQ(view.renderFrame(), test::TransitionEnd());
}

}  // namespace
}  // namespace orvia
