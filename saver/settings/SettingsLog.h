#pragma once

#include <QLoggingCategory>

// The logging categories of saver/settings/, named "orvia.settings.<part>". Warnings and
// information always show; debug messages only when QT_LOGGING_RULES asks for them.

namespace orvia {

Q_DECLARE_LOGGING_CATEGORY(lcDataFolders)
Q_DECLARE_LOGGING_CATEGORY(lcFileType)
Q_DECLARE_LOGGING_CATEGORY(lcReminder)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcSnapshot)

}  // namespace orvia
