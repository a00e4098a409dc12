#pragma once

#include <QStringList>

namespace orvia {

// What one start of the launcher does, from its first argument.
enum class LauncherMode {
    Tray,       // no argument, or one the launcher does not know: the tray icon
    Config,     // "/CONFIG": hands over to the screen saver's configuration
    Kill,       // "/KILL": closes a running launcher
    Uninstall,  // "/UNINSTALL": removes the screen saver's files and registrations
};

// `arguments` without the program name; only the first one counts, compared
// without regard to case and exactly.
LauncherMode LauncherModeOf(const QStringList& arguments);

}  // namespace orvia
