#pragma once

#include <QLoggingCategory>

// The logging categories of common/, named "orvia.common.<part>". Warnings and
// information always show; debug messages only when QT_LOGGING_RULES asks for them.

namespace orvia {

Q_DECLARE_LOGGING_CATEGORY(lcFiles)
Q_DECLARE_LOGGING_CATEGORY(lcShell)

}  // namespace orvia
