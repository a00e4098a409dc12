#include "saver/run/GifAnimation.h"

#include <algorithm>

namespace orvia {

namespace {

constexpr int kMsPerHundredth = 10;
constexpr int kShortestFrameMs = 1;

}  // namespace

void GifAnimation::start(int frameCount) {
    frameCount_ = frameCount;
    frameIndex_ = 0;
    framesShown_ = 0;
}

int GifAnimation::frameCount() const {
    return frameCount_;
}

int GifAnimation::frameIndex() const {
    return frameIndex_;
}

int GifAnimation::framesShown() const {
    return framesShown_;
}

bool GifAnimation::animates() const {
    return frameCount_ > 1;
}

int GifAnimation::FrameIntervalMs(int delayHundredths) {
    return std::max(delayHundredths * kMsPerHundredth, kShortestFrameMs);
}

std::optional<int> GifAnimation::advance(bool slideshowActive, int frameIntervalMs, int slideIntervalMs) {
    if (!animates()) {
        return std::nullopt;
    }
    // In a slideshow the animation may use up the time the slide is shown, no more; the
    // preview of the configuration window animates for as long as it is shown.
    if (slideshowActive && qint64(framesShown_) * frameIntervalMs > slideIntervalMs) {
        return std::nullopt;
    }
    frameIndex_ = (frameIndex_ + 1) % frameCount_;
    ++framesShown_;
    return frameIndex_;
}

void GifAnimation::stop() {
    frameCount_ = 1;
}

}  // namespace orvia
