#pragma once

#include "saver/run/GifFrameReader.h"

#include <optional>

namespace orvia {

// The animation's decisions for the shown GIF; its clock is the slideshow's timer
// interval, no real time inside. The frames themselves come from GifFrameReader.
class GifAnimation {
public:
    // Frame index 0, frames shown 0.
    void start(int frameCount);
    int frameCount() const;
    int frameIndex() const;
    int framesShown() const;
    // Frame count above 1.
    bool animates() const;

    // The interval of a frame: its delay x 10 ms, at least 1.
    static int FrameIntervalMs(int delayHundredths);

    // One tick of the frame timer. With `slideshowActive`, once framesShown x
    // frameIntervalMs exceeds slideIntervalMs the animation stops (std::nullopt: keep the
    // current frame, the file is done); otherwise advances, wrapping to 0 after the last
    // frame, and returns the new frame index. Nothing to animate also gives std::nullopt.
    std::optional<int> advance(bool slideshowActive, int frameIntervalMs, int slideIntervalMs);

    // Frame count 1: nothing more to animate.
    void stop();

private:
    int frameCount_ = 0;
    int frameIndex_ = 0;
    int framesShown_ = 0;
};

}  // namespace orvia
