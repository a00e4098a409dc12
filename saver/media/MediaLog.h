#pragma once

#include <QLoggingCategory>

// The logging categories of saver/media/, named "orvia.media.<part>". Warnings and
// information always show; debug messages only when QT_LOGGING_RULES asks for them.

namespace orvia {

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

}  // namespace orvia
