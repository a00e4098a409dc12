#include "host/HostLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcHost, "orvia.host", QtInfoMsg)

}  // namespace orvia
