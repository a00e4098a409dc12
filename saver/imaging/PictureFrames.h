#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace orvia {

// The frame width a frame picture's name carries: the number after the first "- " of
// the name without folder and extension, or the whole name as a number when it has no
// "- " ("Oak - 24.png" is 24). Nothing when that is not a number of at least 1.
std::optional<int> FrameWidthFromName(const QString& frameFile);

// Puts a frame of `frameWidth` pixels (below 1: the width in the frame file's name)
// around `photo`, made from the edges and corners of the frame picture in `frameFile`;
// the photo grows by the frame on every side. False, with `photo` unchanged, when the
// frame cannot be read or its width is unknown or too large for the frame picture.
bool AddPictureFrame(QImage& photo, const QString& frameFile, int frameWidth);

}  // namespace orvia
