#include "saver/run/transitions/ShapeMasks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvia {

namespace {

constexpr double kPi = std::numbers::pi;

double Cross2(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// The distance from the centre to the edge of a star whose points lie on the radii
// `outer` (one per point, the first pointing up) and whose notches lie at `inner`, along
// the unit direction (dirX, dirY).
template <std::size_t Points>
double StarRadius(double dirX, double dirY, const std::array<double, Points>& outer, double inner) {
    const double sector = 2.0 * kPi / double(Points);
    // the direction of each point, worked out once; the nearest point is the one whose
    // direction is most alike, which is cheaper to find than an angle
    static const std::array<std::array<double, 2>, Points> pointDirections = [sector] {
        std::array<std::array<double, 2>, Points> directions{};
        for (std::size_t point = 0; point < Points; ++point) {
            const double angle = kPi / 2.0 + double(point) * sector;
            directions[point] = {std::cos(angle), std::sin(angle)};
        }
        return directions;
    }();
    std::size_t point = 0;
    double likeness = -2.0;
    for (std::size_t candidate = 0; candidate < Points; ++candidate) {
        const double candidateLikeness = dirX * pointDirections[candidate][0] + dirY * pointDirections[candidate][1];
        if (candidateLikeness > likeness) {
            likeness = candidateLikeness;
            point = candidate;
        }
    }
    const auto& tip = pointDirections[point];
    // the direction seen from the nearest point's axis, folded onto one side of it
    const double alongX = dirX * tip[0] + dirY * tip[1];
    const double alongY = std::abs(dirY * tip[0] - dirX * tip[1]);
    const double tipX = outer[point];
    const double notchX = inner * std::cos(sector / 2.0);
    const double notchY = inner * std::sin(sector / 2.0);
    return Cross2(tipX, 0.0, notchX, notchY) / Cross2(alongX, alongY, notchX - tipX, notchY);
}

// A heart around its upper notch: the classic polar heart curve, pointing down.
double HeartRadius(double dirX, double dirY) {
    return (2.0 - 2.0 * dirY + dirY * std::sqrt(std::abs(dirX)) / (dirY + 1.4)) / 4.0;
}

// The distance from the origin to the edge of a polygon around it, along the unit
// direction (dirX, dirY).
template <std::size_t Corners>
double PolygonRadius(double dirX, double dirY, const std::array<std::array<double, 2>, Corners>& corners) {
    double farthest = 0.0;
    for (std::size_t i = 0; i < Corners; ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % Corners];
        const double edgeX = b[0] - a[0];
        const double edgeY = b[1] - a[1];
        const double denominator = Cross2(dirX, dirY, edgeX, edgeY);
        if (std::abs(denominator) < 1e-12) {
            continue;
        }
        const double along = Cross2(a[0], a[1], edgeX, edgeY) / denominator;
        const double onEdge = Cross2(a[0], a[1], dirX, dirY) / denominator;
        if (along > 0.0 && onEdge >= 0.0 && onEdge <= 1.0) {
            farthest = std::max(farthest, along);
        }
    }
    return farthest;
}

constexpr std::array<double, 5> kStar5{1, 1, 1, 1, 1};
constexpr std::array<double, 6> kStar6{1, 1, 1, 1, 1, 1};
constexpr std::array<double, 12> kExplosion{1.0, 0.7, 0.9, 0.6, 1.0, 0.75, 0.95, 0.65, 0.85, 0.7, 1.0, 0.8};
constexpr std::array<std::array<double, 2>, 3> kTriangle{{{0.0, 1.0}, {-0.866, -0.5}, {0.866, -0.5}}};
constexpr std::array<std::array<double, 2>, 7> kLightningBolt{
    {{0.15, 1.0}, {-0.35, -0.1}, {-0.05, -0.1}, {-0.35, -1.0}, {0.5, 0.15}, {0.2, 0.15}, {0.55, 1.0}}};

// The edge distance along a unit direction of the shapes that are star-shaped around
// their centre.
double EdgeRadius(Shape shape, double dirX, double dirY) {
    switch (shape) {
    case Shape::Triangle: return PolygonRadius(dirX, dirY, kTriangle);
    case Shape::Heart: return HeartRadius(dirX, dirY);
    case Shape::Star5: return StarRadius(dirX, dirY, kStar5, 0.382);
    case Shape::Star6: return StarRadius(dirX, dirY, kStar6, 0.577);
    case Shape::Explosion: return StarRadius(dirX, dirY, kExplosion, 0.45);
    case Shape::LightningBolt: return PolygonRadius(dirX, dirY, kLightningBolt);
    default: return 1.0;
    }
}

// The heart grows from its notch, which sits above the centre so the grown heart is centred.
constexpr double kHeartNotchHeight = 0.45;
// Near the heart's notch the edge comes arbitrarily close to the centre; bounding it keeps
// the points above the notch from dwarfing every other gauge of the area.
constexpr double kNarrowestEdge = 0.1;

}  // namespace

double ShapeGauge(Shape shape, double x, double y) {
    switch (shape) {
    case Shape::Rectangle: return std::max(std::abs(x), std::abs(y));
    case Shape::Circle: return std::sqrt(x * x + y * y);
    case Shape::Diamond: return std::abs(x) + std::abs(y);
    case Shape::DiagonalCross: return std::min(std::abs(x - y), std::abs(x + y));
    case Shape::Heart: y -= kHeartNotchHeight; break;
    default: break;
    }
    const double radius = std::sqrt(x * x + y * y);
    if (radius == 0.0) {
        return 0.0;
    }
    return radius / std::max(EdgeRadius(shape, x / radius, y / radius), kNarrowestEdge);
}

bool ShapeFollowsArea(Shape shape) {
    return shape == Shape::Rectangle || shape == Shape::Diamond || shape == Shape::DiagonalCross;
}

int SquareCellColumns(const ThresholdField& field, int rows) {
    return std::max(1, int(std::lround(double(rows) * field.width / field.height)));
}

void FillCellShapes(ThresholdField& field, Shape shape, int columns, int rows, const CellTiming& timing) {
    const bool followsArea = ShapeFollowsArea(shape);
    std::vector<double> largest(std::size_t(columns) * std::size_t(rows), 0.0);
    const auto cellOf = [&](int x, int y) {
        return std::size_t(y * rows / field.height) * std::size_t(columns) + std::size_t(x * columns / field.width);
    };
    const double halfWidth = 0.5 * field.width / columns;
    const double halfHeight = 0.5 * field.height / rows;
    const double xScale = followsArea ? halfWidth : halfHeight;
    for (int y = 0; y < field.height; ++y) {
        const int row = y * rows / field.height;
        const double cy = (row + 0.5) * field.height / rows;
        for (int x = 0; x < field.width; ++x) {
            const int column = x * columns / field.width;
            const double cx = (column + 0.5) * field.width / columns;
            const double gauge = ShapeGauge(shape, (x + 0.5 - cx) / xScale, (cy - y - 0.5) / halfHeight);
            field.at(x, y) = float(gauge);
            double& cellLargest = largest[cellOf(x, y)];
            cellLargest = std::max(cellLargest, gauge);
        }
    }
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            const std::size_t cell = cellOf(x, y);
            const double share = largest[cell] > 0.0 ? field.at(x, y) / largest[cell] : 0.0;
            field.at(x, y) = float(timing.starts[cell] + timing.length * share);
        }
    }
}

}  // namespace orvia
