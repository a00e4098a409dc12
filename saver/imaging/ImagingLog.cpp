#include "saver/imaging/ImagingLog.h"

namespace orvia {

Q_LOGGING_CATEGORY(lcBackgrounds, "orvia.imaging.backgrounds", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFrames, "orvia.imaging.frames", QtInfoMsg)
Q_LOGGING_CATEGORY(lcImaging, "orvia.imaging.functions", QtInfoMsg)
Q_LOGGING_CATEGORY(lcReaderModules, "orvia.imaging.modules", QtInfoMsg)
Q_LOGGING_CATEGORY(lcResample, "orvia.imaging.resample", QtInfoMsg)

}  // namespace orvia
