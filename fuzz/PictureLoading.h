#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace orvia::fuzz {

// Writes `data` to `fileName` of the private folder and loads it as a slide is loaded for
// the screen (reduced to the screen, turned by its EXIF orientation), then reads its
// parameters as the file list does. A picture that cannot be read is an answer, not a fault.
void LoadPictureForDisplay(const QString& fileName, const uint8_t* data, size_t size);

}  // namespace orvia::fuzz
