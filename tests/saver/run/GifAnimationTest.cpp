#include "saver/run/GifAnimation.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// Runs the frame timer until the animation stops (or `limit` ticks), returning the frames shown.
QList<int> runUntilStopped(GifAnimation& animation, bool slideshowActive, int frameMs, int slideMs, int limit) {
    QList<int> frames;
    while (frames.size() < limit) {
        const std::optional<int> next = animation.advance(slideshowActive, frameMs, slideMs);
        if (!next) {
            break;
        }
        frames.append(*next);
    }
    return frames;
}

TEST(GifAnimation, StopsOnceItHasUsedUpTheSlideTime) {
    GifAnimation animation;
    animation.start(10);
    // Ten frames of half a second on a 2-second slide: the ticks at 0.5 to 2.5 s advance
    // to frames 1 to 5; at 3 s, 5 frames shown x 500 ms exceed 2000 ms and it stops.
    EXPECT_EQ(runUntilStopped(animation, true, 500, 2000, 100), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(animation.framesShown(), 5);
    EXPECT_EQ(animation.frameIndex(), 5) << "the current frame stays";
    EXPECT_FALSE(animation.advance(true, 500, 2000)) << "stopped for good";

    animation.start(10);
    EXPECT_EQ(animation.frameIndex(), 0);
    EXPECT_EQ(animation.framesShown(), 0);
    EXPECT_EQ(runUntilStopped(animation, true, 500, 2500, 100).size(), 6) << "exactly 2500 is not exceeded";
}

TEST(GifAnimation, OutsideASlideshowItWrapsForever) {
    GifAnimation animation;
    animation.start(3);
    EXPECT_TRUE(animation.animates());
    EXPECT_EQ(runUntilStopped(animation, false, 500, 0, 7), (QList<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(animation.framesShown(), 7);
}

TEST(GifAnimation, StillPicturesAndStoppedAnimationsDoNotAdvance) {
    GifAnimation animation;
    for (int frames : {0, 1}) {
        animation.start(frames);
        EXPECT_FALSE(animation.animates()) << frames;
        EXPECT_FALSE(animation.advance(false, 100, 1000)) << frames;
    }
    animation.start(4);
    animation.advance(false, 100, 1000);
    animation.stop();
    EXPECT_EQ(animation.frameCount(), 1);
    EXPECT_FALSE(animation.advance(false, 100, 1000));
    EXPECT_EQ(animation.frameIndex(), 1);
}

TEST(GifAnimation, FrameIntervalsComeFromTheStoredDelay) {
    const std::pair<int, int> table[] = {{0, 1}, {1, 10}, {7, 70}, {50, 500}, {65535, 655350}};
    for (const auto& [hundredths, ms] : table) {
        EXPECT_EQ(GifAnimation::FrameIntervalMs(hundredths), ms) << hundredths;
    }
}

}  // namespace
}  // namespace orvia
