/*
 * Chooses a mode from the upper-cased first argument.
 */
#include "launcher/LauncherMode.h"

namespace orvia {

LauncherMode LauncherModeOf(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return LauncherMode::Tray;
    }
    // For example, "/kill" gives Kill, but "/kill2" falls back to Tray; later arguments are never
    // read.
    const QString first = arguments.first().toUpper();
    if (first == QStringLiteral("/CONFIG")) {
        return LauncherMode::Config;
    }
    if (first == QStringLiteral("/KILL")) {
        return LauncherMode::Kill;
    }
    if (first == QStringLiteral("/UNINSTALL")) {
        return LauncherMode::Uninstall;
    }
    return LauncherMode::Tray;
}

}  // namespace orvia
