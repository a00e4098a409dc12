#include "saver/run/transitions/RotateEffects.h"

#include "saver/run/transitions/ShapeMasks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvia {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

enum class Pattern { DiagonalSweep, Sweep, Starburst, TurningRectangle, TurningStar, SpirallingRectangle };

// Lines through the centre for the diagonal sweep, rays for the starburst.
constexpr int kDiagonalSweepArms = 2;
constexpr int kStarburstRays = 8;
// How far a turning shape has turned by the time it fills the picture.
constexpr double kRectangleTwist = 0.25 * kTurn;
constexpr double kStarTwist = 0.3 * kTurn;
constexpr int kSpiralRings = 5;

struct Rotate {
    Pattern pattern;
    bool clockwise;
};

Rotate RotateOf(int code) {
    const bool clockwise = code % 2 == 1;
    switch (code) {
    case 137:
    case 138: return {Pattern::DiagonalSweep, clockwise};
    case 139:
    case 140: return {Pattern::Sweep, clockwise};
    case 141:
    case 142: return {Pattern::Starburst, clockwise};
    case 143:
    case 144: return {Pattern::TurningRectangle, clockwise};
    case 145:
    case 146: return {Pattern::TurningStar, clockwise};
    default: return {Pattern::SpirallingRectangle, clockwise};
    }
}

double Fraction(double value) {
    return value - std::floor(value);
}

// A point around the centre: `x` rightwards and `y` upwards in units of half the
// picture's height.
struct Point {
    double x;
    double y;
};

Point PointOf(const ThresholdField& field, int px, int py) {
    const double half = 0.5 * field.height;
    return {(px + 0.5 - 0.5 * field.width) / half, (0.5 * field.height - py - 0.5) / half};
}

// The share of a turn clockwise from twelve o'clock.
double AngleOf(const Point& point) {
    return Fraction(std::atan2(point.x, point.y) / kTurn);
}

// The share of a turn the sweep has to make to reach `angle`, starting at `from`.
double SweepShare(double angle, double from, bool clockwise) {
    return clockwise ? Fraction(angle - from) : Fraction(from - angle);
}

// A shape that turns while it grows: its outline at each distance is the shape turned
// by the angle reached when it grows that far.
double TurnedGauge(Shape shape, const Point& point, double twist, double farthest, bool clockwise) {
    const double turn = (clockwise ? twist : -twist) * std::sqrt(point.x * point.x + point.y * point.y) / farthest;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    return ShapeGauge(shape, c * point.x - s * point.y, s * point.x + c * point.y);
}

// The proportions of the picture in the units of Point.
struct PictureShape {
    double aspect;    // half the width
    double farthest;  // the distance of the corners
    double diagonal;  // the angle of the top left corner, a share of a turn
};

PictureShape PictureShapeOf(const ThresholdField& field) {
    const double aspect = double(field.width) / field.height;
    return {aspect, std::sqrt(aspect * aspect + 1.0), Fraction(std::atan2(-aspect, 1.0) / kTurn)};
}

double RotateTime(const PictureShape& picture, const Rotate& rotate, const Point& point) {
    const double aspect = picture.aspect;
    const double farthest = picture.farthest;
    switch (rotate.pattern) {
    case Pattern::DiagonalSweep:
        return Fraction(kDiagonalSweepArms * SweepShare(AngleOf(point), picture.diagonal, rotate.clockwise));
    case Pattern::Sweep: return SweepShare(AngleOf(point), 0.0, rotate.clockwise);
    case Pattern::Starburst: return Fraction(kStarburstRays * SweepShare(AngleOf(point), 0.0, rotate.clockwise));
    case Pattern::TurningRectangle:
        return TurnedGauge(Shape::Rectangle, Point{point.x / aspect, point.y}, kRectangleTwist, farthest,
                           rotate.clockwise);
    case Pattern::TurningStar: return TurnedGauge(Shape::Star5, point, kStarTwist, farthest, rotate.clockwise);
    case Pattern::SpirallingRectangle: {
        // ring by ring from the edge inwards, each ring swept round once
        const double reach = ShapeGauge(Shape::Rectangle, point.x / aspect, point.y);
        const int ring = std::min(kSpiralRings - 1, int((1.0 - std::min(reach, 1.0)) * kSpiralRings));
        return (ring + SweepShare(AngleOf(point), 0.0, rotate.clockwise)) / kSpiralRings;
    }
    }
    return 1.0;
}

void BuildRotate(ThresholdField& field, int code, quint32) {
    const Rotate rotate = RotateOf(code);
    const PictureShape picture = PictureShapeOf(field);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            field.at(x, y) = float(RotateTime(picture, rotate, PointOf(field, x, y)));
        }
    }
    NormaliseField(field);
}

}  // namespace

TransitionRenderer RotateEffectFor(int code) {
    return RevealRendererFor<&BuildRotate, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 169, 170>(code);
}

}  // namespace orvia
