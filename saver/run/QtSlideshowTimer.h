#pragma once

#include "saver/run/Slideshow.h"

#include <QTimer>
#include <functional>

namespace orvia {

// The slideshow's timer on the event loop. Enabling a running timer leaves it running,
// so a repeated "enable" never restarts the interval.
class QtSlideshowTimer final : public SlideshowTimer {
public:
    explicit QtSlideshowTimer(std::function<void()> onTick) {
        // A coarse timer may tick up to 5 % early, and a file must stay its whole delay.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
    }
    void setInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
    int interval() const override { return timer_.interval(); }
    void setEnabled(bool enabled) override {
        if (!enabled) {
            timer_.stop();
        } else if (!timer_.isActive()) {
            timer_.start();
        }
    }
    bool isEnabled() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace orvia
