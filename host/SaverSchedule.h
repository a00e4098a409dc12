#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace orvia {

// When the screen-saver host starts the default screen saver. It starts it once the user
// has been idle for the time-out while screen saving is on and a program is named, and
// nothing inhibits it. The idle time counts from the user's last input or from the last
// moment the saver could not have started (the host's own start, the end of the last run,
// an inhibitor, screen saving switched off), whichever came later: a run that ends
// without input, or a video that stops inhibiting, does not bring the saver back at once.
class SaverSchedule {
public:
    // The system's screen-saver settings as they read now.
    struct Settings {
        bool active = false;
        QString program;
        int timeOutSeconds = 0;
    };

    struct Verdict {
        bool start = false;
        // When to look again, unless a run starts.
        qint64 nextCheckMs = 0;
        // Why the saver waits for something else than the user's idle time; empty else.
        QString keptAwayBy;
    };

    // Settings may change at any moment, so a waiting host looks at least this often.
    static constexpr qint64 kLongestWaitMs = 1000;

    // `now` is the host's monotonic clock in milliseconds.
    explicit SaverSchedule(qint64 now);

    // `idleMs` is nothing when the idle time cannot be read; `inhibitedBy` is asked only
    // when the saver would start otherwise.
    Verdict check(qint64 now, std::optional<qint64> idleMs, const Settings& settings,
                  const std::function<QString()>& inhibitedBy);
    void runStarted();
    void runEnded(qint64 now);
    bool running() const { return running_; }

private:
    Verdict wait(qint64 now, const QString& reason);

    qint64 quietSince_;
    bool running_ = false;
};

}  // namespace orvia
