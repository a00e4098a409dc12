#pragma once

#include "common/DateTime.h"

#include <QString>

namespace orvia {

// The key under which the image-dimension cache and the thumbnail caches file a picture:
// a hash of the name, the file date (left out when `dateTime` is 0), "F" and a checksum
// of the name, e.g. "97F24832" for the name "a" without date. Existing caches hold keys in
// this form, so it must not change.
QString CacheKey(const QString& fileName, TDateTime dateTime);

}  // namespace orvia
