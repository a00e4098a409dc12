#pragma once

#include "saver/run/transitions/TransitionFrame.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>

namespace orvia {

// Plays one transition: from a captured start frame to the end frame, with one effect,
// over a given time, on the main thread's timer. Frames are drawn only when asked for,
// at the progress of that moment, so a slow paint never makes the transition longer.
class TransitionPlayer : public QObject {
    Q_OBJECT
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;

    explicit TransitionPlayer(QObject* parent = nullptr, Clock clock = {});

    // Starts playing; a duration below 1 counts as 1. `start` and `end` must have the
    // same size; both are converted to 32-bit RGB.
    void play(QImage start, QImage end, TransitionRenderer renderer, int durationMs, quint32 seed);
    bool isRunning() const { return running_; }
    // 0..1 at this moment.
    double progress() const;
    // The frame at this moment.
    const QImage& frame();
    // The picture the running transition started from (null when none runs).
    const QImage& startFrame() const { return start_; }
    // Looks at the clock: asks for a new frame while running, ends the transition once
    // its time is up. The timer calls it; tests with their own clock call it directly.
    void tick();
    // Ends the running transition at once, without the finished signal: what it was
    // heading for is shown from then on.
    void stop();

signals:
    void frameChanged();
    void finished();

private:
    Clock clock_;
    QTimer timer_;
    QImage start_;
    QImage end_;
    QImage frame_;
    TransitionRenderer renderer_ = nullptr;
    qint64 startedAt_ = 0;
    int durationMs_ = 1;
    quint32 seed_ = 0;
    double frameProgress_ = -1;
    bool running_ = false;
};

}  // namespace orvia
