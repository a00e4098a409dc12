#pragma once

#include <QColor>
#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cmath>

// Small colour and shaping helpers shared by the painting routines. The pictures are
// drawn into QImage::Format_RGB32, so a pixel row is an array of QRgb. Loops over
// pixels work with Rgb rather than QColor, whose conversions would dominate their cost.
namespace orvia::pixel {

inline double clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// Hermite step from 0 at `edge0` to 1 at `edge1`; the edges may be given in either order.
inline double smoothstep(double edge0, double edge1, double value) {
    const double t = clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

inline double lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

// A colour with channels from 0 to 255.
struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

inline Rgb toRgb(const QColor& colour) {
    return {double(colour.red()), double(colour.green()), double(colour.blue())};
}

inline Rgb toRgb(QRgb pixel) {
    return {double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel))};
}

inline Rgb mix(const Rgb& from, const Rgb& to, double t) {
    return {lerp(from.red, to.red, t), lerp(from.green, to.green, t), lerp(from.blue, to.blue, t)};
}

inline Rgb scaled(const Rgb& colour, double factor) {
    return {colour.red * factor, colour.green * factor, colour.blue * factor};
}

inline QColor mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(lerp(from.redF(), to.redF(), t)), float(lerp(from.greenF(), to.greenF(), t)),
                            float(lerp(from.blueF(), to.blueF(), t)), float(lerp(from.alphaF(), to.alphaF(), t)));
}

inline QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

inline int channel(double value) {
    return int(std::clamp(value, 0.0, 255.0) + 0.5);
}

inline QRgb toPixel(const Rgb& colour) {
    return qRgb(channel(colour.red), channel(colour.green), channel(colour.blue));
}

inline QRgb mixPixel(QRgb from, const Rgb& to, double t) {
    return toPixel(mix(toRgb(from), to, t));
}

// Adds light, as a glow or an aurora does: bright parts never darken what lies behind.
inline QRgb addLight(QRgb base, const Rgb& light, double amount) {
    return qRgb(channel(qRed(base) + light.red * amount), channel(qGreen(base) + light.green * amount),
                channel(qBlue(base) + light.blue * amount));
}

inline QRgb scalePixel(QRgb base, double factor) {
    return qRgb(channel(qRed(base) * factor), channel(qGreen(base) * factor), channel(qBlue(base) * factor));
}

inline QRgb* row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

}  // namespace orvia::pixel
