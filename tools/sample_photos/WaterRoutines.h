#pragma once

#include <QColor>
#include <QImage>

// Still water below a horizon: the mirrored scene and the glitter of a low sun or moon.
namespace orvia::water {

struct WaterLook {
    QColor tint;            // the water's own colour
    double tintNear = 0.5;  // share of it at the picture's lower edge, where water reflects least
    double tintFar = 0.1;   // and at the waterline
    double ripple = 4;      // pixels the ripples shift the reflection sideways
    quint32 seed = 1;
};
// Mirrors everything above `waterline` into the rows below it.
void reflect(QImage& image, int waterline, const WaterLook& look);

// A path of sparkles on the water leading from the waterline towards the viewer below a
// light at column `lightX`.
void drawGlitter(QImage& image, int waterline, double lightX, const QColor& colour, double spread, quint32 seed);

}  // namespace orvia::water
