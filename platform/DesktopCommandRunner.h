#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvia {

struct CommandResult {
    bool succeeded = false;
    QByteArray output;  // what a program wrote to its standard output
    QString error;      // why it failed: the program's error output, or that it did not start or answer
};

// The ways the wallpaper reaches a desktop: its settings programs, started with an
// argument list, and the Plasma shell's scripting call on the session bus. Tests put
// their own in place to see the exact commands without a desktop.
class DesktopCommandRunner {
public:
    virtual ~DesktopCommandRunner() = default;

    // Runs `program` with `arguments`, each reaching it as one argument, and waits for
    // it to end. Succeeds when it ends normally with exit code 0.
    virtual CommandResult runProgram(const QString& program, const QStringList& arguments) = 0;

    // Hands `script` to org.kde.PlasmaShell.evaluateScript. Fails when the shell is not
    // there or the script raised an error.
    virtual CommandResult evaluatePlasmaScript(const QString& script) = 0;
};

}  // namespace orvia
