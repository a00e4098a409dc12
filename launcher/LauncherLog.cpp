/*
 * Defines the launcher's logging category; debug messages are off by default.
 */
#include "launcher/LauncherLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcLauncher, "orvia.launcher.main", QtInfoMsg)

}  // namespace orvia
