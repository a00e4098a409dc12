#include "host/SaverSchedule.h"

#include <algorithm>

namespace orvia {

SaverSchedule::SaverSchedule(qint64 now) : quietSince_(now) {}

SaverSchedule::Verdict SaverSchedule::check(qint64 now, std::optional<qint64> idleMs, const Settings& settings,
                                            const std::function<QString()>& inhibitedBy) {
    if (running_) {
        return wait(now, QStringLiteral("the screen saver runs"));
    }
    if (!settings.active) {
        return wait(now, QStringLiteral("screen saving is off"));
    }
    if (settings.program.isEmpty()) {
        return wait(now, QStringLiteral("no screen saver is chosen"));
    }
    if (!idleMs) {
        return wait(now, QStringLiteral("the idle time cannot be read"));
    }
    const qint64 idle = std::min(*idleMs, now - quietSince_);
    const qint64 remaining = qint64{settings.timeOutSeconds} * 1000 - idle;
    if (remaining > 0) {
        return {false, std::min(remaining, kLongestWaitMs), {}};
    }
    const QString inhibitor = inhibitedBy();
    if (!inhibitor.isEmpty()) {
        return wait(now, inhibitor);
    }
    return {true, 0, {}};
}

void SaverSchedule::runStarted() {
    running_ = true;
}

void SaverSchedule::runEnded(qint64 now) {
    running_ = false;
    quietSince_ = now;
}

SaverSchedule::Verdict SaverSchedule::wait(qint64 now, const QString& reason) {
    quietSince_ = now;
    return {false, kLongestWaitMs, reason};
}

}  // namespace orvia
