#include "tools/sample_photos/PhotoFinish.h"

#include "tools/sample_photos/PixelMath.h"
#include "tools/sample_photos/ValueNoise.h"

namespace orvia {

void finishPhoto(QImage& image, double vignette, double grain, quint32 seed) {
    using namespace orvia::pixel;
    const ValueNoise noise(seed);
    const double centreX = image.width() / 2.0;
    const double centreY = image.height() / 2.0;
    const double reach = centreX * centreX + centreY * centreY;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* pixels = row(image, y);
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x - centreX;
            const double dy = y - centreY;
            const double falloff = 1.0 - vignette * std::pow((dx * dx + dy * dy) / reach, 1.5);
            const double speck = (noise.hash(x, y) - 0.5) * grain;
            const QRgb pixel = scalePixel(pixels[x], falloff);
            pixels[x] =
                qRgb(channel(qRed(pixel) + speck), channel(qGreen(pixel) + speck), channel(qBlue(pixel) + speck));
        }
    }
}

}  // namespace orvia
