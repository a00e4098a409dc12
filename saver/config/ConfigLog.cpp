#include "saver/config/ConfigLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcMain, "orvia.config.main", QtInfoMsg)

}  // namespace orvia
