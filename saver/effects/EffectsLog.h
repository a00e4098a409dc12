#pragma once

#include <QLoggingCategory>

// The logging categories of saver/effects/, named "orvia.effects.<part>". Warnings and
// information always show; debug messages only when QT_LOGGING_RULES asks for them.

namespace orvia {

Q_DECLARE_LOGGING_CATEGORY(lcCompose)
Q_DECLARE_LOGGING_CATEGORY(lcMemoryWall)
Q_DECLARE_LOGGING_CATEGORY(lcPhotoPile)

}  // namespace orvia
