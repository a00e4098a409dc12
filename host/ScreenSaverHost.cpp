/*
 * Runs the host's watch loop: a single-shot timer calls check, which reads the settings afresh,
 * asks the schedule whether to start the saver, and either starts a run or re-arms the timer for
 * the schedule's next look. While a run lives no timer is armed; the run's end tells the schedule
 * and triggers the next look at once. The loop stops for good when the idle-time source loses its
 * desktop connection, and desktopGone is emitted then.
 */
#include "host/ScreenSaverHost.h"

#include "host/HostLog.h"
#include "platform/IdleInhibitor.h"
#include "platform/IdleTimeSource.h"

namespace orvia {

ScreenSaverHost::ScreenSaverHost(IdleTimeSource& idleTime, std::vector<IdleInhibitor*> inhibitors, Clock clock,
                                 SettingsReader readSettings, QObject* parent)
    : QObject(parent),
      idleTime_(idleTime),
      inhibitors_(std::move(inhibitors)),
      clock_(std::move(clock)),
      readSettings_(std::move(readSettings)),
      schedule_(clock_()) {
    // Single-shot, so each look arms only the next one; the precise type keeps short waits of up
    // to kLongestWaitMs to the millisecond.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ScreenSaverHost::check);
}

ScreenSaverHost::~ScreenSaverHost() = default;

void ScreenSaverHost::start() {
    // A zero delay runs the first look from the event loop once start has returned.
    timer_.start(0);
}

void ScreenSaverHost::check() {
    if (!idleTime_.connected()) {
        qCInfo(lcHost) << "the desktop closed its connection; the host ends";
        // The timer is not re-armed, so no look follows this one.
        emit desktopGone();
        return;
    }
    const SaverSchedule::Settings settings = readSettings_();
    const SaverSchedule::Verdict verdict =
        schedule_.check(clock_(), idleTime_.idleMilliseconds(), settings, [this] { return inhibitedBy(); });
    logWaitReason(verdict.keptAwayBy);
    if (verdict.start) {
        startRun(settings.program);
        return;
    }
    timer_.start(static_cast<int>(verdict.nextCheckMs));
}

// The run's end, not a timer, brings the next look.
void ScreenSaverHost::startRun(const QString& program) {
    schedule_.runStarted();
    run_ = std::make_unique<QProcess>();
    run_->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(run_.get(), &QProcess::finished, this, &ScreenSaverHost::runFinished);
    connect(run_.get(), &QProcess::errorOccurred, this, [this, program](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            // A program that never started emits no finished signal, so this path ends the run
            // itself; other errors wait for finished.
            qCWarning(lcHost) << "the screen saver" << program << "cannot be started:" << run_->errorString();
            runFinished();
        }
    });
    qCInfo(lcHost) << "the user is idle; starting" << program << "/s";
    run_->start(program, {QStringLiteral("/s")});
}

void ScreenSaverHost::runFinished() {
    qCInfo(lcHost) << "the screen saver's run ended";
    schedule_.runEnded(clock_());
    // This runs inside the process's own signal, so the object is handed to deleteLater rather
    // than destroyed while it is still emitting.
    run_.release()->deleteLater();
    // Looks again at once; runEnded has just restarted the quiet time, so a run that ended without
    // input does not start the saver again at once.
    timer_.start(0);
}

QString ScreenSaverHost::inhibitedBy() const {
    // The first non-empty reason in list order wins; later inhibitors are not asked.
    for (IdleInhibitor* inhibitor : inhibitors_) {
        QString reason = inhibitor->inhibitedBy();
        if (!reason.isEmpty()) {
            return reason;
        }
    }
    return {};
}

// Said once each time the reason changes, so the log does not fill while the desktop waits.
void ScreenSaverHost::logWaitReason(const QString& reason) {
    if (reason != loggedWaitReason_ && !reason.isEmpty()) {
        qCInfo(lcHost) << "the screen saver waits:" << reason;
    }
    // Stored even when empty, so a reason that goes away and comes back is logged again.
    loggedWaitReason_ = reason;
}

}  // namespace orvia
