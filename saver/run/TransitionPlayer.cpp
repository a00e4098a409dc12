#include "saver/run/TransitionPlayer.h"

#include <QElapsedTimer>
#include <algorithm>

namespace orvia {

namespace {

// About one frame of a 60 Hz screen.
constexpr int kFrameIntervalMs = 15;

TransitionPlayer::Clock SteadyClock() {
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    return [elapsed] { return elapsed->elapsed(); };
}

}  // namespace

TransitionPlayer::TransitionPlayer(QObject* parent, Clock clock)
    : QObject(parent), clock_(clock ? std::move(clock) : SteadyClock()) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TransitionPlayer::tick);
}

void TransitionPlayer::play(QImage start, QImage end, TransitionRenderer renderer, int durationMs, quint32 seed) {
    start_ = start.convertToFormat(QImage::Format_RGB32);
    end_ = end.convertToFormat(QImage::Format_RGB32);
    if (frame_.size() != end_.size()) {
        frame_ = QImage(end_.size(), QImage::Format_RGB32);
    }
    renderer_ = renderer;
    durationMs_ = std::max(1, durationMs);
    seed_ = seed;
    // Effects with a pattern build it on their first frame; that happens here, before
    // the clock starts, so the transition's first steps are not late.
    if (renderer_ && !frame_.isNull() && start_.size() == end_.size()) {
        renderer_(TransitionFrame{start_, end_, 0.5, seed_, frame_});
    }
    startedAt_ = clock_();
    frameProgress_ = -1;
    running_ = true;
    timer_.start();
}

double TransitionPlayer::progress() const {
    if (!running_) {
        return 1;
    }
    return std::clamp(double(clock_() - startedAt_) / durationMs_, 0.0, 1.0);
}

const QImage& TransitionPlayer::frame() {
    const double now = progress();
    if (renderer_ && now != frameProgress_ && !frame_.isNull() && start_.size() == end_.size()) {
        renderer_(TransitionFrame{start_, end_, now, seed_, frame_});
        frameProgress_ = now;
    }
    return frame_;
}

void TransitionPlayer::tick() {
    if (!running_) {
        return;
    }
    if (clock_() - startedAt_ >= durationMs_) {
        stop();
        emit finished();
        return;
    }
    emit frameChanged();
}

void TransitionPlayer::stop() {
    running_ = false;
    timer_.stop();
    start_ = QImage();
}

}  // namespace orvia
