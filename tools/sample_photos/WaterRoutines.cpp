#include "tools/sample_photos/WaterRoutines.h"

#include "tools/sample_photos/PixelMath.h"
#include "tools/sample_photos/ValueNoise.h"

#include <cmath>
#include <vector>

namespace orvia::water {

namespace {

using namespace orvia::pixel;

}  // namespace

void reflect(QImage& image, int waterline, const WaterLook& look) {
    const ValueNoise ripples(look.seed);
    const Rgb tint = toRgb(look.tint);
    const int depth = image.height() - waterline;
    std::vector<QRgb> mirrored(size_t(image.width()));
    for (int y = waterline; y < image.height(); ++y) {
        const double nearness = double(y - waterline) / depth;
        // Ripples grow towards the viewer as the water surface is seen at a steeper angle.
        const double swell = look.ripple * (0.3 + 1.7 * nearness);
        const int sourceRow = std::clamp(2 * waterline - y - 1, 0, waterline - 1);
        const QRgb* source = row(image, sourceRow);
        const double streakRow = y / (1.5 + 6.0 * nearness);
        for (int x = 0; x < image.width(); ++x) {
            const double shift = (ripples.fractal(x / 90.0, streakRow, 3) - 0.5) * 2.0 * swell;
            const int sourceX = std::clamp(int(std::lround(x + shift)), 0, image.width() - 1);
            const double streak = 0.93 + 0.1 * ripples.at(x / 400.0, streakRow * 0.5);
            mirrored[size_t(x)] =
                scalePixel(mixPixel(source[sourceX], tint, lerp(look.tintFar, look.tintNear, nearness)), streak);
        }
        std::copy(mirrored.begin(), mirrored.end(), row(image, y));
    }
}

void drawGlitter(QImage& image, int waterline, double lightX, const QColor& colour, double spread, quint32 seed) {
    const ValueNoise sparkle(seed);
    const Rgb light = toRgb(colour);
    const int depth = image.height() - waterline;
    for (int y = waterline; y < image.height(); ++y) {
        const double nearness = double(y - waterline) / depth;
        const double halfWidth = spread * (0.15 + nearness);
        const int left = std::max(0, int(lightX - 2.5 * halfWidth));
        const int right = std::min(image.width() - 1, int(lightX + 2.5 * halfWidth));
        const double rowScale = 1.2 + 5.0 * nearness;
        QRgb* pixels = row(image, y);
        for (int x = left; x <= right; ++x) {
            const double across = (x - lightX) / halfWidth;
            const double weight = std::exp(-across * across);
            const double wave = sparkle.fractal(x / (8.0 + 30.0 * nearness), y / rowScale, 3);
            pixels[x] = addLight(pixels[x], light, weight * (0.25 * wave + 1.2 * smoothstep(0.52, 0.75, wave)));
        }
    }
}

}  // namespace orvia::water
