#include "saver/startup/StartupLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcStartup, "orvia.startup.process", QtInfoMsg)

}  // namespace orvia
