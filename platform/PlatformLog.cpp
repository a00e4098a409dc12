#include "platform/PlatformLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcFolders, "orvia.platform.folders", QtInfoMsg)
Q_LOGGING_CATEGORY(lcIdle, "orvia.platform.idle", QtInfoMsg)
Q_LOGGING_CATEGORY(lcInstance, "orvia.platform.instance", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMessages, "orvia.platform.messages", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMixer, "orvia.platform.mixer", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMounts, "orvia.platform.mounts", QtInfoMsg)
Q_LOGGING_CATEGORY(lcProfile, "orvia.platform.profile", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRegistry, "orvia.platform.registry", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUserIdle, "orvia.platform.useridle", QtInfoMsg)

}  // namespace orvia
