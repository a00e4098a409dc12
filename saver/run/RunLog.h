#pragma once

#include <QLoggingCategory>

// The logging categories of saver/run/, named "orvia.run.<part>". Warnings and
// information always show; debug messages only when QT_LOGGING_RULES asks for them.

namespace orvia {

Q_DECLARE_LOGGING_CATEGORY(lcDocumentView)
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
Q_DECLARE_LOGGING_CATEGORY(lcFontSample)
Q_DECLARE_LOGGING_CATEGORY(lcGif)
Q_DECLARE_LOGGING_CATEGORY(lcImageView)
Q_DECLARE_LOGGING_CATEGORY(lcPresenter)
Q_DECLARE_LOGGING_CATEGORY(lcRichText)
Q_DECLARE_LOGGING_CATEGORY(lcRun)

}  // namespace orvia
