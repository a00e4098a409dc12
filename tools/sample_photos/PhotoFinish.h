#pragma once

#include <QImage>

namespace orvia {

// What makes a drawn picture look taken with a camera: the corners fall off a little
// (`vignette`, 0 for none) and fine grain breaks up the bands a smooth gradient leaves
// in an 8-bit JPEG (`grain`, in 8-bit steps).
void finishPhoto(QImage& image, double vignette, double grain, quint32 seed);

}  // namespace orvia
