#include "saver/media/MediaLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcMedia, "orvia.media.panel", QtInfoMsg)

}  // namespace orvia
