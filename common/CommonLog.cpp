#include "common/CommonLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcFiles, "orvia.common.files", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShell, "orvia.common.shell", QtInfoMsg)

}  // namespace orvia
