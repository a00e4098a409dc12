#pragma once

#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orvia::test {

// A real system tray on the X display the tests run on: trayer's panel, which embeds
// the icons of the programs started meanwhile. Ends with the object.
class TrayHost {
public:
    TrayHost() = default;
    ~TrayHost() { stop(); }
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    // Why the tray cannot be had on this machine; empty when it can.
    static QString missing() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            return QStringLiteral("needs an X display");
        }
        for (const char* tool : {"trayer", "xdotool", "xwininfo"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                return QStringLiteral("needs %1").arg(tool);
            }
        }
        return {};
    }

    // Starts the panel and waits until it is there.
    bool start() {
        process_.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32"});
        return process_.waitForStarted() && WaitUntil([] { return !panel().isEmpty(); });
    }

    // Ends the panel; waits until it is gone from the display.
    void stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
        WaitUntil([] { return panel().isEmpty(); });
    }

    // The ids of the embedded icon windows of the program whose X class instance name
    // is `program` (its file name).
    static QStringList icons(const QString& program) {
        const QString tree = run("xwininfo", {"-tree", "-id", panel()});
        const QRegularExpression line(
            QStringLiteral(R"((0x[0-9a-f]+) .*"%1")").arg(QRegularExpression::escape(program)));
        QStringList found;
        for (auto match = line.globalMatch(tree); match.hasNext();) {
            found << match.next().captured(1);
        }
        return found;
    }

    // Runs a tool and gives its output.
    static QString run(const QString& program, const QStringList& arguments) {
        QProcess tool;
        tool.start(program, arguments);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

private:
    static QString panel() { return run("xdotool", {"search", "--name", "^panel$"}).section('\n', 0, 0).trimmed(); }

    QProcess process_;
};

}  // namespace orvia::test
