#pragma once

#include <QColor>
#include <QGradientStops>
#include <QImage>
#include <QPointF>
#include <QRectF>

// The sky of a sample picture: gradient, sun and moon, clouds, stars and aurora. Every
// routine paints into an image of QImage::Format_RGB32.
namespace orvia::sky {

// Fills the whole picture with a vertical gradient whose stops run from `top` to `bottom`.
void fillGradient(QImage& image, const QGradientStops& stops, double top, double bottom);

// A disc with a soft halo of `glowRadius` around it.
void drawSun(QImage& image, QPointF centre, double radius, const QColor& disc, const QColor& glow, double glowRadius);

// A full moon with faint maria and a halo.
void drawMoon(QImage& image, QPointF centre, double radius, const QColor& glow, double glowRadius, quint32 seed);

struct CloudLayer {
    double top = 0;  // the band the clouds fill, fading out at both edges
    double bottom = 0;
    double scale = 300;      // pixels between neighbouring cloud puffs
    double stretch = 3;      // how much wider than tall the puffs are
    double coverage = 0.55;  // noise level above which there is cloud: higher means fewer
    double opacity = 1;
    QColor lit;
    QColor shade;
    QPointF light{0, 1};  // direction towards the light source, in pixels
    quint32 seed = 1;
};
void drawClouds(QImage& image, const CloudLayer& layer);

// `count` stars of varied brightness scattered over `area`, dimmer near its lower edge
// where the air is thicker.
void drawStars(QImage& image, const QRectF& area, int count, quint32 seed);

struct MilkyWay {
    QPointF from;  // the band's centre line
    QPointF to;
    double width = 150;
    QColor colour;
    double strength = 0.35;
    quint32 seed = 1;
};
void drawMilkyWay(QImage& image, const MilkyWay& band);

struct Aurora {
    double baseY = 0;   // mean height of the curtain's bright lower edge
    double sway = 0;    // how far the lower edge wanders up and down
    double height = 0;  // how far the light reaches upwards
    QColor low;         // colour at the lower edge
    QColor high;        // colour of the upper fringe
    double strength = 1;
    quint32 seed = 1;
};
void drawAurora(QImage& image, const Aurora& aurora);

}  // namespace orvia::sky
