#pragma once

#include <QProcess>
#include <QString>

#include <optional>

namespace orvia {

// One line of a run's log about a file: its load began, or it ended shown or skipped.
struct LoadEvent {
    enum class Kind { Loading, Shown, Skipped };
    double seconds = 0;  // since the run's process started
    Kind kind = Kind::Loading;
    QString file;  // as the log quotes it: newlines and bytes that are not UTF-8 escaped
};

// Follows what a screen-saver run of the real program writes about the files it loads
// (the presenter's debug lines), for the corpus test and the soak benchmark.
class RunLoadLog {
public:
    // Makes `program`, not yet started, write those lines with its own clock, on the X
    // display of DISPLAY.
    static void prepare(QProcess& program);

    explicit RunLoadLog(QProcess& program) : program_(program) {}

    // The next load event; none when the run wrote none within `timeoutMs` or ended.
    std::optional<LoadEvent> next(int timeoutMs);

private:
    QProcess& program_;
};

// The resident memory of process `pid` in kB (VmRSS), or -1 when it is gone.
long ResidentKilobytes(qint64 pid);

}  // namespace orvia
