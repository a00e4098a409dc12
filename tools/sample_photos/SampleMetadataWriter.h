#pragma once

#include <QString>

namespace orvia {

struct SamplePhoto;

// Writes the camera details and caption of `photo` into the JPEG file `fileName`.
// Answers an empty string on success, else what went wrong.
QString writeSampleMetadata(const QString& fileName, const SamplePhoto& photo);

}  // namespace orvia
