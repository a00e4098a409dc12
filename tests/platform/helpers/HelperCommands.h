#pragma once

// Commands of the platform test helper. Each takes the arguments after the command
// name and returns the process exit code. A command that must be caught in the
// middle of its work prints "ready" on its own line first and then works until killed.
#include <QStringList>

namespace orvia::test {

int lockHoldCommand(const QStringList& args);       // lock-hold NAME
int registryWriteCommand(const QStringList& args);  // registry-write DB KEY PREFIX COUNT
int registryChurnCommand(const QStringList& args);  // registry-churn DB KEY
int profileChurnCommand(const QStringList& args);   // profile-churn FILE

}  // namespace orvia::test
