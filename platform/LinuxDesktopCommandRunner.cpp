#include "platform/LinuxDesktopCommandRunner.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <chrono>
#include <utility>

namespace orvia {

namespace {

// A settings program or the shell that takes longer is stuck; the caller must not wait on it.
constexpr std::chrono::milliseconds kAnswerTimeout{10000};

QString processFailure(const QProcess& process, const QByteArray& errorOutput) {
    if (process.error() == QProcess::FailedToStart) {
        return QStringLiteral("%1 could not be started").arg(process.program());
    }
    if (process.state() != QProcess::NotRunning) {
        return QStringLiteral("%1 did not end within %2 s").arg(process.program()).arg(kAnswerTimeout.count() / 1000);
    }
    const QString text = QString::fromLocal8Bit(errorOutput).trimmed();
    if (!text.isEmpty()) {
        return text;
    }
    return process.exitStatus() == QProcess::CrashExit
               ? QStringLiteral("%1 crashed").arg(process.program())
               : QStringLiteral("%1 ended with exit code %2").arg(process.program()).arg(process.exitCode());
}

}  // namespace

LinuxDesktopCommandRunner::LinuxDesktopCommandRunner(QString busConnectionName)
    : busConnectionName_(std::move(busConnectionName)) {}

CommandResult LinuxDesktopCommandRunner::runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    const bool ended = process.waitForFinished(int(kAnswerTimeout.count()));
    CommandResult result;
    result.output = process.readAllStandardOutput();
    const QByteArray errorOutput = process.readAllStandardError();
    result.succeeded = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!result.succeeded) {
        result.error = processFailure(process, errorOutput);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return result;
}

CommandResult LinuxDesktopCommandRunner::evaluatePlasmaScript(const QString& script) {
    const QDBusConnection bus =
        busConnectionName_.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(busConnectionName_);
    if (!bus.isConnected()) {
        return {false, {}, QStringLiteral("no session bus to reach the Plasma shell on")};
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                       QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << script;
    const QDBusMessage reply = bus.call(call, QDBus::Block, int(kAnswerTimeout.count()));
    if (reply.type() == QDBusMessage::ErrorMessage) {
        return {false, {}, reply.errorMessage()};
    }
    return {true, {}, {}};
}

}  // namespace orvia
