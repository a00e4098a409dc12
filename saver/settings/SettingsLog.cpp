#include "saver/settings/SettingsLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcDataFolders, "orvia.settings.folders", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFileType, "orvia.settings.filetype", QtInfoMsg)
Q_LOGGING_CATEGORY(lcReminder, "orvia.settings.reminder", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "orvia.settings.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSnapshot, "orvia.settings.snapshot", QtInfoMsg)

}  // namespace orvia
