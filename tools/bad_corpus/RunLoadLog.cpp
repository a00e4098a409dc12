/*
 * Turns the merged output of a run, set up by prepare before it starts, into LoadEvents by
 * matching the presenter's debug lines and skipping any other output. next drains every complete
 * buffered line before it checks the deadline or the process state, and it waits for more output
 * only when nothing buffered matches. ResidentKilobytes reads one process's VmRSS figure from
 * /proc.
 */
#include "tools/bad_corpus/RunLoadLog.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace orvia {

void RunLoadLog::prepare(QProcess& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_LOGGING_RULES", "orvia.run.presenter.debug=true");
    // %{time process} writes the seconds since the process started, which become
    // LoadEvent::seconds; the pattern in next expects exactly time, category and message in this
    // order.
    environment.insert("QT_MESSAGE_PATTERN", "%{time process} %{category} %{message}");
    program.setProcessEnvironment(environment);
    // Qt's debug lines go to the standard error, so merging the channels lets readLine see them.
    program.setProcessChannelMode(QProcess::MergedChannels);
}

std::optional<LoadEvent> RunLoadLog::next(int timeoutMs) {
    // A line such as `1.234 orvia.run.presenter shown "/a/b.jpg"` gives 1.234, Shown and the file
    // with its quotes kept.
    static const QRegularExpression line(R"(^\s*([0-9.]+) orvia\.run\.presenter (loading|shown|skipped) (".*")$)");
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (program_.canReadLine()) {
            const QRegularExpressionMatch match = line.match(QString::fromUtf8(program_.readLine()).trimmed());
            if (match.hasMatch()) {
                const QString kind = match.captured(2);
                return LoadEvent{match.captured(1).toDouble(),
                                 kind == u"loading" ? LoadEvent::Kind::Loading
                                 : kind == u"shown" ? LoadEvent::Kind::Shown
                                                    : LoadEvent::Kind::Skipped,
                                 match.captured(3)};
            }
        }
        // Checked only after the buffer is drained, so lines written just before the process ended
        // are still returned.
        if (deadline.hasExpired() || program_.state() != QProcess::Running) {
            return std::nullopt;
        }
        // A remaining time of 0 still waits 1 ms instead of returning at once.
        program_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

long ResidentKilobytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& entry : status.readAll().split('\n')) {
        if (entry.startsWith("VmRSS:")) {
            // "VmRSS:     12345 kB" gives 12345.
            return entry.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

}  // namespace orvia
