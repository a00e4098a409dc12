#include "tools/sample_photos/TerrainRoutines.h"

#include "tools/sample_photos/PixelMath.h"
#include "tools/sample_photos/SeededRandom.h"
#include "tools/sample_photos/ValueNoise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvia::terrain {

namespace {

using namespace orvia::pixel;

// Share of a dune's length taken by the windward slope; the slip face takes the rest.
constexpr double kWindwardShare = 0.64;

double duneHeight(const ValueNoise& noise, double x, double wavelength) {
    const double position = x / wavelength + 0.6 * noise.fractal(x / (wavelength * 2.3), 3);
    const double dune = std::floor(position);
    const double phase = position - dune;
    const double rise = phase < kWindwardShare ? smoothstep(0.0, 1.0, phase / kWindwardShare)
                                               : std::pow(1.0 - (phase - kWindwardShare) / (1.0 - kWindwardShare), 1.4);
    const double size = 0.55 + 0.45 * noise.hash(qint64(dune), 7);
    return rise * size + 0.08 * (noise.fractal(x / 150.0, 3) - 0.5);
}

double profileHeight(const ValueNoise& noise, double x, const RidgeShape& shape) {
    switch (shape.profile) {
    case Profile::Rocky: {
        // A slow swell lifts some stretches into massifs and lowers others into passes.
        const double massif = 0.35 + 0.9 * noise.fractal(x / (shape.wavelength * 2.5) + 31.0, 2);
        return (noise.ridged(x / shape.wavelength, shape.octaves) * massif - 0.3) * 2.0;
    }
    case Profile::Dune: return (duneHeight(noise, x, shape.wavelength) - 0.5) * 2.0;
    case Profile::Rolling: break;
    }
    return (noise.fractal(x / shape.wavelength, shape.octaves) - 0.5) * 2.0;
}

// Slope of the outline around column x: negative where the land rises to the right.
double slopeAt(const std::vector<double>& outline, int x, int reach) {
    const int last = int(outline.size()) - 1;
    const int left = std::max(0, x - reach);
    const int right = std::min(last, x + reach);
    return right == left ? 0.0 : (outline[size_t(right)] - outline[size_t(left)]) / (right - left);
}

// How much of pixel row y the land below `top` covers: nothing above the outline, the
// part below it in the row the outline crosses, which smooths the edge, and all further down.
double landCoverage(double top, int y) {
    return clamp01(y + 1.0 - top);
}

int firstLandRow(const std::vector<double>& outline) {
    return outline.empty() ? 0 : std::max(0, int(std::floor(*std::min_element(outline.begin(), outline.end()))));
}

QPainterPath sprucePath(double x, double base, double height, SeededRandom& random) {
    const int tiers = 7;
    const double halfWidth = height * random.uniform(0.18, 0.24);
    const double trunk = height * 0.03;
    const double crownBottom = base - height * 0.1;
    QPolygonF right;
    right << QPointF(x, base - height);
    for (int tier = 1; tier <= tiers; ++tier) {
        const double y = base - height + (crownBottom - (base - height)) * tier / tiers;
        const double width = halfWidth * tier / tiers * random.uniform(0.8, 1.15);
        right << QPointF(x + width, y) << QPointF(x + width * 0.45, y - height * 0.02);
    }
    right << QPointF(x + trunk, crownBottom) << QPointF(x + trunk, base + 2);
    QPolygonF silhouette = right;
    for (qsizetype point = right.size() - 1; point >= 1; --point) {
        silhouette << QPointF(2 * x - right[point].x(), right[point].y());
    }
    QPainterPath path;
    path.addPolygon(silhouette);
    path.closeSubpath();
    return path;
}

}  // namespace

std::vector<double> outline(int width, const RidgeShape& shape) {
    const ValueNoise noise(shape.seed);
    std::vector<double> heights(size_t(std::max(0, width)));
    for (int x = 0; x < width; ++x) {
        heights[size_t(x)] = shape.baseY - shape.amplitude * profileHeight(noise, x, shape);
    }
    return heights;
}

void paintRidge(QImage& image, const std::vector<double>& outline, const RidgeLook& look) {
    const ValueNoise gullies(look.seed);
    const ValueNoise drifts(look.seed + 1);
    const Rgb shadow = toRgb(look.shadow);
    const Rgb light = toRgb(look.light);
    const Rgb snow = toRgb(look.snow);
    const Rgb snowShadow = mix(snow, Rgb{110, 130, 185}, 0.45);
    const Rgb haze = toRgb(look.haze);
    const int width = std::min(image.width(), int(outline.size()));
    // Whole faces of the mountain turn towards or away from the light with the outline.
    std::vector<double> face(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        face[size_t(x)] = std::clamp(-slopeAt(outline, x, 14) * 1.2, -0.5, 0.5);
    }
    // Gullies show as the difference between the noise here and a little to the right.
    constexpr int kGullyOffset = 6;
    std::vector<double> gully(static_cast<size_t>(width + kGullyOffset));
    constexpr double kDriftReach = 130;
    for (int y = firstLandRow(outline); y < image.height(); ++y) {
        if (look.relief > 0) {
            for (int x = 0; x < width + kGullyOffset; ++x)
                gully[size_t(x)] = gullies.fractal(x / 45.0, y / 90.0, 5);
        }
        const bool snowReaches = look.snowLine >= 0 && y < look.snowLine + 50.0 + kDriftReach;
        QRgb* pixels = row(image, y);
        for (int x = 0; x < width; ++x) {
            const double coverage = landCoverage(outline[size_t(x)], y);
            if (coverage <= 0.0)
                continue;
            const double footward = smoothstep(0.0, look.footDepth, y - outline[size_t(x)]);
            double shade = 0.5 + face[size_t(x)] * (1.0 - footward);
            if (look.relief > 0) {
                shade = clamp01(shade + look.relief * (gully[size_t(x)] - gully[size_t(x + kGullyOffset)]) * 9.0);
            }
            Rgb colour = mix(shadow, light, shade);
            if (snowReaches) {
                const double drift = (drifts.fractal(x / 90.0, y / 60.0, 4) - 0.5) * 2.0 * kDriftReach;
                colour = mix(colour, mix(snowShadow, snow, shade),
                             smoothstep(look.snowLine + 50.0, look.snowLine - 30.0, y + drift));
            }
            colour = mix(colour, haze, lerp(look.hazeAtCrest, look.hazeAtFoot, footward));
            pixels[x] = mixPixel(pixels[x], colour, coverage);
        }
    }
}

void paintDunes(QImage& image, const std::vector<double>& outline, const DuneLook& look) {
    const ValueNoise ripples(look.seed);
    const Rgb lit = toRgb(look.lit);
    const Rgb shadow = toRgb(look.shadow);
    const Rgb haze = toRgb(look.haze);
    const int width = std::min(image.width(), int(outline.size()));
    // Windward slopes rise to the right towards the low sun on the left. Behind each crest
    // the slip face falls away and casts a shadow that is deepest below the crest and runs
    // out where the slip face reaches the trough.
    std::vector<double> facing(static_cast<size_t>(width));
    std::vector<double> shadowDepth(static_cast<size_t>(width));
    double slipRun = 0;
    for (int x = width - 1; x >= 0; --x) {
        const double slope = slopeAt(outline, x, 2);
        facing[size_t(x)] = 0.7 + 0.3 * smoothstep(0.0, -0.4, slope);
        slipRun = slope > 0.05 ? slipRun + 1.0 : 0.0;
        shadowDepth[size_t(x)] = 6.0 * std::pow(slipRun, 0.7);
    }
    for (int y = firstLandRow(outline); y < image.height(); ++y) {
        QRgb* pixels = row(image, y);
        for (int x = 0; x < width; ++x) {
            const double coverage = landCoverage(outline[size_t(x)], y);
            if (coverage <= 0.0)
                continue;
            const double depth = y - outline[size_t(x)];
            const double settle = smoothstep(0.0, 260.0, depth);
            const double inShadow = smoothstep(shadowDepth[size_t(x)] + 5.0, shadowDepth[size_t(x)] - 5.0, depth);
            const double wave = std::sin(y * 0.55 + x * 0.04 + 30.0 * ripples.fractal(x / 260.0, y / 90.0, 3));
            const double light = lerp(lerp(facing[size_t(x)], 0.55, settle) + 0.05 * wave, 0.15, inShadow);
            const Rgb sand = mix(shadow, lit, clamp01(light));
            pixels[x] = mixPixel(pixels[x], mix(sand, haze, look.hazeAmount * (1.0 - 0.5 * settle)), coverage);
        }
    }
}

void drawForest(QImage& image, const std::vector<double>& ground, const Forest& forest) {
    SeededRandom random(forest.seed);
    struct Tree {
        double x;
        double base;
        double height;
    };
    std::vector<Tree> trees;
    const int last = int(ground.size()) - 1;
    for (double x = -forest.spacing; x < image.width() + forest.spacing;
         x += forest.spacing * random.uniform(0.5, 1.5)) {
        const double base = ground[size_t(std::clamp(int(x), 0, last))] + random.uniform(0.0, forest.sink);
        trees.push_back({x, base, random.uniform(forest.minHeight, forest.maxHeight)});
    }
    // Trees standing lower are nearer and hide the ones behind them.
    std::stable_sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.base < b.base; });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Tree& tree : trees) {
        painter.setBrush(forest.colour.lighter(int(random.uniform(92.0, 112.0))));
        painter.drawPath(sprucePath(tree.x, tree.base, tree.height, random));
    }
}

void drawMist(QImage& image, double centreY, double halfHeight, const QColor& colour, double opacity) {
    QPainter painter(&image);
    QLinearGradient band(0, centreY - halfHeight, 0, centreY + halfHeight);
    band.setColorAt(0.0, withAlpha(colour, 0.0));
    band.setColorAt(0.5, withAlpha(colour, opacity));
    band.setColorAt(1.0, withAlpha(colour, 0.0));
    painter.fillRect(QRectF(0, centreY - halfHeight, image.width(), 2 * halfHeight), band);
}

}  // namespace orvia::terrain
