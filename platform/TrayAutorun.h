#pragma once

#include <QString>

namespace orvia {

// The tray launcher's start at logon: the registry value "OrviaTray" under the
// current user's Run key and, kept in step with it, an XDG autostart entry.
namespace TrayAutorun {

inline const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
inline const QString kValueName = QStringLiteral("OrviaTray");

// $XDG_CONFIG_HOME/autostart/OrviaTray.desktop
QString AutostartEntryPath();
// True when the Run value holds a non-empty text; false when it or its key is missing.
bool IsSet();
// Writes the launcher's full path as the Run value (creating the key) and an autostart
// entry that starts it without arguments; false with `error` set when either cannot be
// stored.
bool Install(const QString& launcherFile, QString& error);
// Removes the value (when its key exists) and the autostart entry; false when either
// is still there afterwards.
bool Remove();

}  // namespace TrayAutorun
}  // namespace orvia
