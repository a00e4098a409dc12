#pragma once

#include <QLoggingCategory>

// The logging categories of saver/imaging/, named "orvia.imaging.<part>". Warnings and
// information always show; debug messages only when QT_LOGGING_RULES asks for them.

namespace orvia {

Q_DECLARE_LOGGING_CATEGORY(lcBackgrounds)
Q_DECLARE_LOGGING_CATEGORY(lcFrames)
Q_DECLARE_LOGGING_CATEGORY(lcImaging)
Q_DECLARE_LOGGING_CATEGORY(lcReaderModules)
Q_DECLARE_LOGGING_CATEGORY(lcResample)

}  // namespace orvia
