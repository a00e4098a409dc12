#include "tools/sample_photos/LandscapeScenes.h"

#include "tools/sample_photos/PhotoFinish.h"
#include "tools/sample_photos/PixelMath.h"
#include "tools/sample_photos/SkyRoutines.h"
#include "tools/sample_photos/TerrainRoutines.h"
#include "tools/sample_photos/WaterRoutines.h"

#include <cmath>

namespace orvia::scenes {

namespace {

using pixel::mix;
using terrain::Profile;

QImage blankPicture(QSize size) {
    return QImage(size, QImage::Format_RGB32);
}

// A silhouette of one colour with haze that fills its valleys but leaves the crest clear.
terrain::RidgeLook hazyRidge(const QColor& colour, const QColor& haze, double hazeAtFoot, double footDepth) {
    terrain::RidgeLook look;
    look.shadow = colour;
    look.light = colour;
    look.haze = haze;
    look.hazeAtFoot = hazeAtFoot;
    look.footDepth = footDepth;
    return look;
}

// An outline flat at `y`, for trees standing on a shore or on the floor of the picture.
std::vector<double> level(int width, double y) {
    return std::vector<double>(size_t(width), y);
}

}  // namespace

QImage alpineLake(QSize size) {
    QImage picture = blankPicture(size);
    const int w = size.width();
    const int h = size.height();
    const int waterline = int(h * 0.62);
    sky::fillGradient(picture, {{0.0, QColor(34, 86, 164)}, {0.55, QColor(96, 152, 214)}, {1.0, QColor(186, 212, 234)}},
                      0, waterline);
    sky::drawSun(picture, QPointF(w * 0.16, h * 0.14), 30, QColor(255, 252, 236), QColor(255, 242, 210), 560);
    sky::drawClouds(picture, {.top = 20,
                              .bottom = h * 0.34,
                              .scale = 380,
                              .stretch = 3.5,
                              .coverage = 0.55,
                              .opacity = 0.92,
                              .lit = QColor(255, 255, 255),
                              .shade = QColor(160, 176, 202),
                              .light = {-1, -0.6},
                              .seed = 11});

    terrain::RidgeLook farPeaks{.shadow = QColor(70, 90, 136),
                                .light = QColor(150, 166, 202),
                                .relief = 0.3,
                                .snow = QColor(250, 252, 255),
                                .snowLine = h * 0.27,
                                .haze = QColor(176, 202, 230),
                                .hazeAtCrest = 0.25,
                                .hazeAtFoot = 0.6,
                                .footDepth = 260,
                                .seed = 21};
    terrain::paintRidge(picture,
                        terrain::outline(w, {.baseY = h * 0.42,
                                             .amplitude = 170,
                                             .wavelength = 620,
                                             .octaves = 6,
                                             .profile = Profile::Rocky,
                                             .seed = 21}),
                        farPeaks);
    terrain::RidgeLook nearPeaks{.shadow = QColor(50, 56, 68),
                                 .light = QColor(152, 142, 128),
                                 .relief = 0.8,
                                 .snow = QColor(252, 252, 250),
                                 .snowLine = h * 0.34,
                                 .haze = QColor(170, 196, 222),
                                 .hazeAtCrest = 0.08,
                                 .hazeAtFoot = 0.55,
                                 .footDepth = 300,
                                 .seed = 22};
    terrain::paintRidge(picture,
                        terrain::outline(w, {.baseY = h * 0.5,
                                             .amplitude = 190,
                                             .wavelength = 900,
                                             .octaves = 6,
                                             .profile = Profile::Rocky,
                                             .seed = 22}),
                        nearPeaks);

    const auto shore = terrain::outline(w, {.baseY = h * 0.585, .amplitude = 34, .wavelength = 520, .seed = 23});
    terrain::paintRidge(picture, shore, hazyRidge(QColor(40, 70, 46), QColor(120, 150, 130), 0.2, 80));
    terrain::drawForest(
        picture, shore,
        {.spacing = 9, .minHeight = 28, .maxHeight = 70, .sink = 30, .colour = QColor(24, 50, 36), .seed = 24});
    terrain::drawMist(picture, waterline - 8, 30, QColor(214, 228, 238), 0.35);
    water::reflect(picture, waterline,
                   {.tint = QColor(36, 74, 92), .tintNear = 0.55, .tintFar = 0.12, .ripple = 3, .seed = 25});
    finishPhoto(picture, 0.25, 5, 26);
    return picture;
}

QImage mistyPines(QSize size) {
    QImage picture = blankPicture(size);
    const int w = size.width();
    const int h = size.height();
    sky::fillGradient(picture,
                      {{0.0, QColor(112, 144, 188)}, {0.55, QColor(226, 200, 174)}, {1.0, QColor(250, 226, 192)}}, 0,
                      h * 0.52);
    sky::drawSun(picture, QPointF(w * 0.62, h * 0.3), 38, QColor(255, 247, 224), QColor(255, 222, 172), 760);
    const QColor mist(236, 222, 204);
    const int layers = 5;
    for (int layer = 0; layer < layers; ++layer) {
        const double nearness = double(layer) / (layers - 1);
        const QColor colour = mix(QColor(196, 184, 182), QColor(30, 46, 44), std::pow(nearness, 0.8));
        const double baseY = h * (0.42 + 0.085 * layer);
        const auto ground = terrain::outline(
            w, {.baseY = baseY, .amplitude = 36.0 + 16 * layer, .wavelength = 420, .seed = quint32(61 + layer)});
        terrain::paintRidge(picture, ground, hazyRidge(colour, mist, 0.45, 160));
        terrain::drawForest(picture, ground,
                            {.spacing = 9.0 + 5 * layer,
                             .minHeight = 26.0 + 22 * layer,
                             .maxHeight = 54.0 + 46 * layer,
                             .sink = 20.0 + 10 * layer,
                             .colour = colour,
                             .seed = quint32(71 + layer)});
        terrain::drawMist(picture, baseY + 70, 90, mist, 0.45);
    }
    terrain::drawForest(picture, level(w, h + 10.0),
                        {.spacing = 300,
                         .minHeight = h * 0.45,
                         .maxHeight = h * 0.75,
                         .sink = 0,
                         .colour = QColor(14, 22, 22),
                         .seed = 79});
    finishPhoto(picture, 0.3, 5, 66);
    return picture;
}

QImage sunsetOverTheSea(QSize size) {
    QImage picture = blankPicture(size);
    const int w = size.width();
    const int h = size.height();
    const int horizon = int(h * 0.6);
    const double sunX = w * 0.56;
    sky::fillGradient(picture,
                      {{0.0, QColor(40, 34, 92)},
                       {0.35, QColor(126, 60, 110)},
                       {0.65, QColor(232, 112, 72)},
                       {0.87, QColor(252, 178, 90)},
                       {1.0, QColor(255, 214, 132)}},
                      0, horizon);
    sky::drawSun(picture, QPointF(sunX, horizon - 18), 46, QColor(255, 238, 184), QColor(255, 170, 92), 660);
    sky::drawClouds(picture, {.top = 90,
                              .bottom = h * 0.45,
                              .scale = 430,
                              .stretch = 5,
                              .coverage = 0.56,
                              .opacity = 0.85,
                              .lit = QColor(255, 172, 122),
                              .shade = QColor(88, 50, 86),
                              .light = {0, 1},
                              .seed = 31});
    // A headland on the left, sinking into the sea a third of the way across.
    auto headland = terrain::outline(w, {.baseY = horizon - 50.0, .amplitude = 55, .wavelength = 300, .seed = 34});
    for (int x = 0; x < w; ++x) {
        headland[size_t(x)] =
            pixel::lerp(headland[size_t(x)], horizon + 20.0, pixel::smoothstep(w * 0.16, w * 0.34, x));
    }
    terrain::paintRidge(picture, headland, hazyRidge(QColor(52, 32, 58), QColor(196, 112, 104), 0.3, 60));
    water::reflect(picture, horizon,
                   {.tint = QColor(36, 28, 68), .tintNear = 0.65, .tintFar = 0.25, .ripple = 6, .seed = 32});
    water::drawGlitter(picture, horizon, sunX, QColor(255, 188, 108), 110, 33);
    finishPhoto(picture, 0.3, 5, 35);
    return picture;
}

QImage starryNight(QSize size) {
    QImage picture = blankPicture(size);
    const int w = size.width();
    const int h = size.height();
    sky::fillGradient(
        picture,
        {{0.0, QColor(4, 6, 18)}, {0.6, QColor(12, 20, 48)}, {0.9, QColor(30, 40, 72)}, {1.0, QColor(66, 58, 82)}}, 0,
        h * 0.82);
    sky::drawMilkyWay(picture, {.from = QPointF(w * 0.1, h * 0.95),
                                .to = QPointF(w * 0.85, -h * 0.05),
                                .width = 170,
                                .colour = QColor(188, 198, 232),
                                .strength = 0.3,
                                .seed = 41});
    sky::drawStars(picture, QRectF(0, 0, w, h * 0.85), 2200, 42);
    terrain::drawMist(picture, h * 0.8, 150, QColor(112, 82, 92), 0.35);
    terrain::paintRidge(picture,
                        terrain::outline(w, {.baseY = h * 0.78, .amplitude = 42, .wavelength = 600, .seed = 43}),
                        hazyRidge(QColor(18, 22, 38), QColor(40, 40, 60), 0.3, 120));
    const auto hill = terrain::outline(w, {.baseY = h * 0.87, .amplitude = 50, .wavelength = 420, .seed = 44});
    terrain::paintRidge(picture, hill, hazyRidge(QColor(7, 9, 16), QColor(7, 9, 16), 0, 1));
    terrain::drawForest(
        picture, hill,
        {.spacing = 26, .minHeight = 40, .maxHeight = 110, .sink = 12, .colour = QColor(5, 7, 12), .seed = 45});
    finishPhoto(picture, 0.35, 4, 46);
    return picture;
}

QImage northernLights(QSize size) {
    QImage picture = blankPicture(size);
    const int w = size.width();
    const int h = size.height();
    const int waterline = int(h * 0.7);
    sky::fillGradient(picture, {{0.0, QColor(3, 8, 20)}, {0.7, QColor(10, 28, 46)}, {1.0, QColor(22, 50, 62)}}, 0,
                      waterline);
    sky::drawStars(picture, QRectF(0, 0, w, waterline), 1500, 50);
    sky::drawAurora(picture, {.baseY = h * 0.3,
                              .sway = 90,
                              .height = 200,
                              .low = QColor(40, 220, 170),
                              .high = QColor(110, 60, 190),
                              .strength = 0.45,
                              .seed = 52});
    sky::drawAurora(picture, {.baseY = h * 0.44,
                              .sway = 120,
                              .height = 260,
                              .low = QColor(60, 255, 140),
                              .high = QColor(150, 60, 200),
                              .strength = 0.75,
                              .seed = 51});
    terrain::RidgeLook mountains{.shadow = QColor(16, 26, 38),
                                 .light = QColor(52, 72, 88),
                                 .relief = 0.4,
                                 .snow = QColor(150, 196, 188),
                                 .snowLine = h * 0.58,
                                 .haze = QColor(30, 62, 72),
                                 .hazeAtCrest = 0,
                                 .hazeAtFoot = 0.3,
                                 .footDepth = 200,
                                 .seed = 53};
    terrain::paintRidge(picture,
                        terrain::outline(w, {.baseY = h * 0.62,
                                             .amplitude = 110,
                                             .wavelength = 450,
                                             .octaves = 6,
                                             .profile = Profile::Rocky,
                                             .seed = 54}),
                        mountains);
    const auto shore = terrain::outline(w, {.baseY = waterline - 3.0, .amplitude = 5, .wavelength = 200, .seed = 55});
    terrain::drawForest(
        picture, shore,
        {.spacing = 12, .minHeight = 20, .maxHeight = 55, .sink = 4, .colour = QColor(6, 12, 16), .seed = 56});
    water::reflect(picture, waterline,
                   {.tint = QColor(8, 20, 30), .tintNear = 0.5, .tintFar = 0.15, .ripple = 2.5, .seed = 57});
    finishPhoto(picture, 0.3, 4, 58);
    return picture;
}

QImage dunesAtDusk(QSize size) {
    QImage picture = blankPicture(size);
    const int w = size.width();
    const int h = size.height();
    sky::fillGradient(picture,
                      {{0.0, QColor(46, 42, 100)},
                       {0.45, QColor(148, 88, 122)},
                       {0.78, QColor(240, 150, 100)},
                       {1.0, QColor(255, 202, 142)}},
                      0, h * 0.6);
    sky::drawSun(picture, QPointF(w * 0.2, h * 0.5), 40, QColor(255, 232, 172), QColor(255, 160, 92), 620);
    struct DuneRow {
        double baseY;
        double amplitude;
        double wavelength;
        double haze;
    };
    const DuneRow rows[] = {{0.56, 14, 300, 0.65}, {0.63, 24, 440, 0.45}, {0.73, 40, 640, 0.22}, {0.88, 62, 1000, 0.0}};
    quint32 seed = 81;
    for (const DuneRow& dunes : rows) {
        const auto crest = terrain::outline(w, {.baseY = h * dunes.baseY,
                                                .amplitude = dunes.amplitude,
                                                .wavelength = dunes.wavelength,
                                                .octaves = 3,
                                                .profile = Profile::Dune,
                                                .seed = seed++});
        terrain::paintDunes(picture, crest,
                            {.lit = QColor(240, 160, 98),
                             .shadow = QColor(112, 58, 72),
                             .haze = QColor(222, 142, 130),
                             .hazeAmount = dunes.haze,
                             .seed = seed++});
    }
    finishPhoto(picture, 0.35, 5, 89);
    return picture;
}

QImage blueRidges(QSize size) {
    QImage picture = blankPicture(size);
    const int w = size.width();
    const int h = size.height();
    sky::fillGradient(picture,
                      {{0.0, QColor(108, 148, 200)}, {0.6, QColor(230, 206, 192)}, {1.0, QColor(250, 222, 192)}}, 0,
                      h * 0.45);
    sky::drawSun(picture, QPointF(w * 0.7, h * 0.3), 30, QColor(255, 248, 226), QColor(255, 226, 186), 720);
    const int ridges = 7;
    for (int ridge = 0; ridge < ridges; ++ridge) {
        const double nearness = double(ridge) / (ridges - 1);
        const QColor colour = mix(QColor(172, 192, 220), QColor(18, 38, 60), std::pow(nearness, 0.8));
        const auto crest = terrain::outline(w, {.baseY = h * (0.36 + 0.085 * ridge),
                                                .amplitude = 30.0 + 14 * ridge,
                                                .wavelength = 300.0 + 90 * ridge,
                                                .octaves = 6,
                                                .seed = quint32(91 + ridge)});
        terrain::paintRidge(picture, crest, hazyRidge(colour, QColor(214, 214, 226), 0.55, 90.0 + 30 * ridge));
    }
    finishPhoto(picture, 0.25, 5, 99);
    return picture;
}

QImage moonriseOverTheLake(QSize size) {
    QImage picture = blankPicture(size);
    const int w = size.width();
    const int h = size.height();
    const int waterline = int(h * 0.68);
    const QPointF moon(w * 0.66, h * 0.3);
    sky::fillGradient(picture, {{0.0, QColor(8, 14, 36)}, {0.6, QColor(24, 42, 84)}, {1.0, QColor(58, 78, 120)}}, 0,
                      waterline);
    sky::drawStars(picture, QRectF(0, 0, w, waterline), 700, 101);
    sky::drawMoon(picture, moon, 58, QColor(170, 190, 230), 540, 102);
    sky::drawClouds(picture, {.top = h * 0.22,
                              .bottom = h * 0.48,
                              .scale = 500,
                              .stretch = 6,
                              .coverage = 0.6,
                              .opacity = 0.6,
                              .lit = QColor(190, 200, 226),
                              .shade = QColor(38, 50, 84),
                              .light = {0, -1},
                              .seed = 103});
    const auto hills = terrain::outline(w, {.baseY = h * 0.62, .amplitude = 60, .wavelength = 500, .seed = 104});
    terrain::paintRidge(picture, hills, hazyRidge(QColor(22, 32, 52), QColor(40, 54, 84), 0.3, 80));
    terrain::drawForest(
        picture, hills,
        {.spacing = 10, .minHeight = 25, .maxHeight = 62, .sink = 40, .colour = QColor(10, 16, 28), .seed = 105});
    water::reflect(picture, waterline,
                   {.tint = QColor(10, 18, 36), .tintNear = 0.5, .tintFar = 0.15, .ripple = 3, .seed = 106});
    water::drawGlitter(picture, waterline, moon.x(), QColor(200, 210, 236), 60, 107);
    finishPhoto(picture, 0.3, 4, 108);
    return picture;
}

}  // namespace orvia::scenes
