#include "tools/sample_photos/SkyRoutines.h"

#include "tools/sample_photos/PixelMath.h"
#include "tools/sample_photos/SeededRandom.h"
#include "tools/sample_photos/ValueNoise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace orvia::sky {

namespace {

using namespace orvia::pixel;

// Spreads `amount` of `colour` around (x, y) as a Gaussian spot: a point of light that
// stays round at any size and never shows a hard edge.
void splatLight(QImage& image, double x, double y, const Rgb& colour, double amount, double sigma) {
    const int reach = int(std::ceil(sigma * 3.0));
    const int left = std::max(0, int(x) - reach);
    const int right = std::min(image.width() - 1, int(x) + reach);
    const int top = std::max(0, int(y) - reach);
    const int bottom = std::min(image.height() - 1, int(y) + reach);
    for (int py = top; py <= bottom; ++py) {
        QRgb* pixels = row(image, py);
        for (int px = left; px <= right; ++px) {
            const double dx = px + 0.5 - x;
            const double dy = py + 0.5 - y;
            const double weight = std::exp(-(dx * dx + dy * dy) / (2.0 * sigma * sigma));
            pixels[px] = addLight(pixels[px], colour, amount * weight);
        }
    }
}

void drawHalo(QImage& image, QPointF centre, const QColor& glow, double glowRadius) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    QRadialGradient halo(centre, glowRadius);
    halo.setColorAt(0.0, withAlpha(glow, 0.9));
    halo.setColorAt(0.08, withAlpha(glow, 0.6));
    halo.setColorAt(0.3, withAlpha(glow, 0.2));
    halo.setColorAt(1.0, withAlpha(glow, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, glowRadius, glowRadius);
}

Rgb starTint(double warmth) {
    return mix(Rgb{200, 215, 255}, Rgb{255, 228, 196}, warmth);
}

}  // namespace

void fillGradient(QImage& image, const QGradientStops& stops, double top, double bottom) {
    QPainter painter(&image);
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setStops(stops);
    painter.fillRect(image.rect(), gradient);
}

void drawSun(QImage& image, QPointF centre, double radius, const QColor& disc, const QColor& glow, double glowRadius) {
    drawHalo(image, centre, glow, glowRadius);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient body(centre, radius);
    body.setColorAt(0.0, disc);
    body.setColorAt(0.9, disc);
    body.setColorAt(1.0, withAlpha(disc, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);
}

void drawMoon(QImage& image, QPointF centre, double radius, const QColor& glow, double glowRadius, quint32 seed) {
    drawHalo(image, centre, glow, glowRadius);
    const ValueNoise maria(seed);
    const Rgb surface{246, 244, 232};
    const int top = std::max(0, int(centre.y() - radius - 1));
    const int bottom = std::min(image.height() - 1, int(centre.y() + radius + 1));
    for (int y = top; y <= bottom; ++y) {
        QRgb* pixels = row(image, y);
        for (int x = std::max(0, int(centre.x() - radius - 1));
             x <= std::min(image.width() - 1, int(centre.x() + radius + 1)); ++x) {
            const double dx = x + 0.5 - centre.x();
            const double dy = y + 0.5 - centre.y();
            const double distance = std::hypot(dx, dy);
            const double coverage = clamp01(radius - distance + 0.5);
            if (coverage <= 0.0)
                continue;
            const double mare = smoothstep(0.42, 0.62, maria.fractal(dx / (radius * 0.45), dy / (radius * 0.45), 4));
            const double limb = 1.0 - 0.18 * std::pow(distance / radius, 2.0);
            const double shade = (1.0 - 0.2 * mare) * limb;
            pixels[x] = mixPixel(pixels[x], scaled(surface, shade), coverage);
        }
    }
}

void drawClouds(QImage& image, const CloudLayer& layer) {
    const ValueNoise noise(layer.seed);
    const double feather = (layer.bottom - layer.top) * 0.3;
    const double lightLength = std::hypot(layer.light.x(), layer.light.y());
    const double lightX = layer.light.x() / lightLength * layer.scale * 0.04;
    const double lightY = layer.light.y() / lightLength * layer.scale * 0.04;
    const double verticalScale = layer.scale / layer.stretch;
    const Rgb lit = toRgb(layer.lit);
    const Rgb shade = toRgb(layer.shade);
    const auto density = [&](double x, double y) { return noise.fractal(x / layer.scale, y / verticalScale, 5); };
    for (int y = std::max(0, int(layer.top)); y < std::min(image.height(), int(layer.bottom)); ++y) {
        const double band =
            smoothstep(layer.top, layer.top + feather, y) * smoothstep(layer.bottom, layer.bottom - feather, y);
        QRgb* pixels = row(image, y);
        for (int x = 0; x < image.width(); ++x) {
            const double here = density(x, y);
            const double cover = smoothstep(layer.coverage, layer.coverage + 0.18, here) * band * layer.opacity;
            if (cover <= 0.002)
                continue;
            // Cloud that thins towards the light is lit; cloud that thickens towards it is in shade.
            const double litness = clamp01(0.55 + 6.0 * (here - density(x + lightX, y + lightY)));
            pixels[x] = mixPixel(pixels[x], mix(shade, lit, litness), cover);
        }
    }
}

void drawStars(QImage& image, const QRectF& area, int count, quint32 seed) {
    SeededRandom random(seed);
    for (int star = 0; star < count; ++star) {
        const double x = random.uniform(area.left(), area.right());
        const double y = random.uniform(area.top(), area.bottom());
        const double magnitude = random.uniform(0.0, 1.0);
        const Rgb tint = starTint(random.uniform(0.0, 1.0));
        const double thickAir = 0.2 + 0.8 * smoothstep(area.bottom(), area.top() + area.height() * 0.4, y);
        const double brightness = (0.35 + 2.2 * std::pow(magnitude, 6.0)) * thickAir;
        const double sigma = 0.45 + 1.1 * std::pow(magnitude, 8.0);
        splatLight(image, x, y, tint, brightness, sigma);
    }
}

void drawMilkyWay(QImage& image, const MilkyWay& band) {
    const ValueNoise glow(band.seed);
    const ValueNoise dust(band.seed + 1);
    const QPointF along = band.to - band.from;
    const double length = std::hypot(along.x(), along.y());
    const double normalX = -along.y() / length;
    const double normalY = along.x() / length;
    const Rgb colour = toRgb(band.colour);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* pixels = row(image, y);
        for (int x = 0; x < image.width(); ++x) {
            const double offset = ((x - band.from.x()) * normalX + (y - band.from.y()) * normalY) / band.width;
            const double core = std::exp(-offset * offset);
            if (core < 0.01)
                continue;
            const double cloud = 0.3 + 0.7 * glow.fractal(x / 140.0, y / 140.0, 5);
            const double lanes = smoothstep(0.5, 0.72, dust.fractal(x / 90.0, y / 90.0, 4)) * core;
            pixels[x] = addLight(pixels[x], colour, band.strength * core * cloud * (1.0 - 0.75 * lanes));
        }
    }
    // The band is made of countless faint stars crowding towards its centre line.
    SeededRandom random(band.seed + 2);
    for (int star = 0; star < 3000; ++star) {
        const double t = random.uniform(0.0, 1.0);
        const double spread = (random.uniform(0, 1) + random.uniform(0, 1) + random.uniform(0, 1) - 1.5) * band.width;
        const double x = band.from.x() + along.x() * t + normalX * spread;
        const double y = band.from.y() + along.y() * t + normalY * spread;
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            continue;
        splatLight(image, x, y, starTint(random.uniform(0.0, 1.0)), random.uniform(0.15, 0.55), 0.45);
    }
}

void drawAurora(QImage& image, const Aurora& aurora) {
    const ValueNoise noise(aurora.seed);
    const Rgb low = toRgb(aurora.low);
    const Rgb high = toRgb(aurora.high);
    for (int x = 0; x < image.width(); ++x) {
        const double edge = aurora.baseY + aurora.sway * (noise.fractal(x / 650.0, 3) - 0.5) * 2.0;
        const double rays = 0.08 + 1.6 * std::pow(noise.fractal(x / 14.0 + 500.0, 3), 3.0);
        // The curtain fades out here and there rather than running on as one band.
        const double presence = smoothstep(0.3, 0.7, noise.fractal(x / 380.0 + 900.0, 3));
        if (presence <= 0.0)
            continue;
        const int top = std::max(0, int(edge - aurora.height * 2.2));
        const int bottom = std::min(image.height() - 1, int(edge + 60));
        for (int y = top; y <= bottom; ++y) {
            const double above = (edge - y) / aurora.height;
            // The lower edge is the brightest part; the light fades slowly upwards.
            const double profile = above >= 0 ? std::exp(-above * 2.4) : std::exp(-std::pow((y - edge) / 22.0, 2.0));
            const Rgb colour = mix(low, high, smoothstep(0.2, 1.2, above));
            QRgb* pixels = row(image, y);
            pixels[x] = addLight(pixels[x], colour, aurora.strength * profile * rays * presence);
        }
    }
}

}  // namespace orvia::sky
