#include "saver/run/RunLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcDocumentView, "orvia.run.documentview", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEngine, "orvia.run.engine", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFontSample, "orvia.run.fontsample", QtInfoMsg)
Q_LOGGING_CATEGORY(lcGif, "orvia.run.gif", QtInfoMsg)
Q_LOGGING_CATEGORY(lcImageView, "orvia.run.imageview", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPresenter, "orvia.run.presenter", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRichText, "orvia.run.richtext", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRun, "orvia.run.window", QtInfoMsg)

}  // namespace orvia
