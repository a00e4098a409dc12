#pragma once

#include "platform/DesktopCommandRunner.h"

namespace orvia {

// Runs the desktop's programs with QProcess and calls the Plasma shell over Qt DBus.
// Neither waits longer than ten seconds.
class LinuxDesktopCommandRunner final : public DesktopCommandRunner {
public:
    // `busConnectionName` names an open QDBusConnection to call the Plasma shell on;
    // empty means the session bus.
    explicit LinuxDesktopCommandRunner(QString busConnectionName = {});

    CommandResult runProgram(const QString& program, const QStringList& arguments) override;
    CommandResult evaluatePlasmaScript(const QString& script) override;

private:
    QString busConnectionName_;
};

}  // namespace orvia
