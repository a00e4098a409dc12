#pragma once

#include <QLoggingCategory>

// The logging category of the screen-saver host, "orvia.host". Warnings and information
// always show; debug messages only when QT_LOGGING_RULES asks for them.

namespace orvia {

Q_DECLARE_LOGGING_CATEGORY(lcHost)

}  // namespace orvia
