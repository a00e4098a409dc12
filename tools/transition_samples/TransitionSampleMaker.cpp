// Draws the two pictures the transition settings play their preview between: a mountain
// lake in the morning ("trans1.jpg") and a sunset over the sea ("trans2.jpg"). They differ
// in every part, light and colour, so that any transition shows clearly between them. The
// build runs it with the folder to write into and stops when it exits non-zero.
#include "DrawnPictures.h"

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

// Twice the size of the preview the pictures are fitted into, so that they stay sharp
// when the preview is enlarged.
constexpr QSize kPictureSize{402, 370};
constexpr int kDrawScale = 2;
constexpr int kJpegQuality = 90;

// A ridge line across `area`: `level` (0 top, 1 bottom) is its mean height, `height` its
// swing; closed along `area`'s bottom.
QPainterPath ridge(const QRectF& area, double level, double height, double phase, double bottom) {
    QPainterPath path(QPointF(area.left(), bottom));
    constexpr int kSteps = 64;
    for (int step = 0; step <= kSteps; ++step) {
        const double t = double(step) / kSteps;
        const double wave = std::sin(t * 2 * std::numbers::pi * 1.4 + phase) + 0.45 * std::sin(t * 11.0 + phase * 3);
        path.lineTo(area.left() + t * area.width(), area.top() + area.height() * (level - height * wave));
    }
    path.lineTo(area.right(), bottom);
    path.closeSubpath();
    return path;
}

// Sharp peaks with snow on their tops.
void drawMountains(QPainter& painter, const QRectF& area, double horizon) {
    const QList<QPointF> peaks{{0.0, 0.52},  {0.14, 0.3},  {0.3, 0.44},  {0.47, 0.2},
                               {0.63, 0.38}, {0.78, 0.27}, {0.92, 0.42}, {1.0, 0.36}};
    QPainterPath range(QPointF(area.left(), horizon));
    for (const QPointF& peak : peaks) {
        range.lineTo(area.left() + peak.x() * area.width(), area.top() + peak.y() * area.height());
    }
    range.lineTo(area.right(), horizon);
    range.closeSubpath();
    QLinearGradient rock(0, area.top() + area.height() * 0.2, 0, horizon);
    rock.setColorAt(0, QColor(112, 120, 146));
    rock.setColorAt(1, QColor(64, 78, 98));
    painter.setBrush(rock);
    painter.drawPath(range);

    // The snow is the range clipped to a band below each summit.
    painter.save();
    painter.setClipPath(range);
    painter.setBrush(QColor(244, 246, 252));
    for (const QPointF& peak : peaks) {
        const QPointF top(area.left() + peak.x() * area.width(), area.top() + peak.y() * area.height());
        const double cap = area.height() * 0.07;
        QPainterPath snow(top);
        snow.lineTo(top.x() - cap * 1.4, top.y() + cap);
        snow.lineTo(top.x() - cap * 0.5, top.y() + cap * 0.75);
        snow.lineTo(top.x(), top.y() + cap * 1.1);
        snow.lineTo(top.x() + cap * 0.6, top.y() + cap * 0.7);
        snow.lineTo(top.x() + cap * 1.4, top.y() + cap);
        snow.closeSubpath();
        painter.drawPath(snow);
    }
    painter.restore();
}

void drawPine(QPainter& painter, const QPointF& foot, double height, const QColor& colour) {
    painter.setBrush(colour);
    for (int tier = 0; tier < 3; ++tier) {
        const double top = foot.y() - height * (1.0 - tier * 0.22);
        const double base = foot.y() - height * (0.45 - tier * 0.18);
        const double halfWidth = height * (0.16 + tier * 0.05);
        const QPointF tierShape[] = {{foot.x(), top}, {foot.x() - halfWidth, base}, {foot.x() + halfWidth, base}};
        painter.drawPolygon(tierShape, 3);
    }
    painter.fillRect(QRectF(foot.x() - height * 0.025, foot.y() - height * 0.1, height * 0.05, height * 0.1),
                     QColor(70, 48, 30));
}

void drawMountainLake(QPainter& painter, const QRectF& area) {
    painter.setPen(Qt::NoPen);
    const double horizon = area.top() + area.height() * 0.6;
    QLinearGradient sky(area.topLeft(), QPointF(area.left(), horizon));
    sky.setColorAt(0, QColor(46, 112, 196));
    sky.setColorAt(1, QColor(186, 222, 246));
    painter.fillRect(QRectF(area.topLeft(), QPointF(area.right(), horizon)), sky);

    const QPointF sun(area.left() + area.width() * 0.78, area.top() + area.height() * 0.14);
    QRadialGradient glow(sun, area.height() * 0.16);
    glow.setColorAt(0, QColor(255, 252, 228));
    glow.setColorAt(0.35, QColor(255, 246, 200));
    glow.setColorAt(1, QColor(255, 246, 200, 0));
    painter.setBrush(glow);
    painter.drawEllipse(sun, area.height() * 0.16, area.height() * 0.16);

    painter.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF& cloud : {QPointF(0.2, 0.12), QPointF(0.42, 0.2)}) {
        const QPointF centre(area.left() + cloud.x() * area.width(), area.top() + cloud.y() * area.height());
        const double size = area.width() * 0.05;
        painter.drawEllipse(centre, size * 1.6, size * 0.7);
        painter.drawEllipse(centre + QPointF(size, -size * 0.3), size, size * 0.8);
        painter.drawEllipse(centre + QPointF(-size, size * 0.1), size * 0.9, size * 0.6);
    }

    drawMountains(painter, area, horizon);

    // The lake mirrors the sky and the range, darker and stretched.
    const QRectF lake(QPointF(area.left(), horizon), area.bottomRight());
    painter.save();
    painter.setClipRect(lake);
    painter.translate(0, 2 * horizon);
    painter.scale(1, -1);
    painter.setOpacity(0.55);
    drawMountains(painter, area, horizon);
    painter.restore();
    QLinearGradient water(lake.topLeft(), lake.bottomLeft());
    water.setColorAt(0, QColor(40, 96, 150, 150));
    water.setColorAt(1, QColor(16, 50, 84, 230));
    painter.fillRect(lake, water);
    painter.setPen(QPen(QColor(255, 255, 255, 70), area.height() * 0.004));
    for (int line = 1; line < 9; ++line) {
        const double y = horizon + lake.height() * line / 9.0;
        const double x = area.left() + area.width() * (0.1 + 0.37 * std::fmod(line * 0.618, 1.0));
        painter.drawLine(QPointF(x, y), QPointF(x + area.width() * 0.22, y));
    }
    painter.setPen(Qt::NoPen);

    QLinearGradient shore(0, area.bottom() - area.height() * 0.16, 0, area.bottom());
    shore.setColorAt(0, QColor(60, 118, 52));
    shore.setColorAt(1, QColor(30, 70, 30));
    painter.setBrush(shore);
    painter.drawPath(ridge(area, 0.9, 0.03, 1.1, area.bottom()));
    for (const QPointF& tree : {QPointF(0.06, 0.93), QPointF(0.13, 0.95), QPointF(0.86, 0.92), QPointF(0.94, 0.96)}) {
        drawPine(painter, QPointF(area.left() + tree.x() * area.width(), area.top() + tree.y() * area.height()),
                 area.height() * 0.26, QColor(22, 66, 36));
    }
}

void drawSailboat(QPainter& painter, const QPointF& waterline, double size) {
    const QColor silhouette(34, 18, 36);
    painter.setBrush(silhouette);
    const QPointF hull[] = {{waterline.x() - size * 0.55, waterline.y() - size * 0.12},
                            {waterline.x() + size * 0.55, waterline.y() - size * 0.12},
                            {waterline.x() + size * 0.4, waterline.y()},
                            {waterline.x() - size * 0.42, waterline.y()}};
    painter.drawPolygon(hull, 4);
    const QPointF mainSail[] = {{waterline.x(), waterline.y() - size * 1.1},
                                {waterline.x(), waterline.y() - size * 0.16},
                                {waterline.x() + size * 0.48, waterline.y() - size * 0.16}};
    painter.drawPolygon(mainSail, 3);
    const QPointF jib[] = {{waterline.x() - size * 0.05, waterline.y() - size * 0.95},
                           {waterline.x() - size * 0.05, waterline.y() - size * 0.2},
                           {waterline.x() - size * 0.45, waterline.y() - size * 0.2}};
    painter.drawPolygon(jib, 3);
}

void drawSeaSunset(QPainter& painter, const QRectF& area) {
    painter.setPen(Qt::NoPen);
    const double horizon = area.top() + area.height() * 0.58;
    QLinearGradient sky(area.topLeft(), QPointF(area.left(), horizon));
    sky.setColorAt(0, QColor(52, 30, 92));
    sky.setColorAt(0.45, QColor(196, 72, 96));
    sky.setColorAt(0.8, QColor(250, 150, 72));
    sky.setColorAt(1, QColor(255, 204, 110));
    painter.fillRect(QRectF(area.topLeft(), QPointF(area.right(), horizon)), sky);

    const QPointF sun(area.left() + area.width() * 0.4, horizon);
    const double sunRadius = area.height() * 0.11;
    QRadialGradient glow(sun, sunRadius * 3.2);
    glow.setColorAt(0, QColor(255, 236, 170, 220));
    glow.setColorAt(1, QColor(255, 200, 120, 0));
    painter.setBrush(glow);
    painter.drawEllipse(sun, sunRadius * 3.2, sunRadius * 3.2);
    painter.setBrush(QColor(255, 238, 176));
    painter.drawEllipse(sun, sunRadius, sunRadius);

    painter.setBrush(QColor(120, 44, 84, 150));
    for (const QPointF& cloud : {QPointF(0.7, 0.2), QPointF(0.18, 0.3), QPointF(0.62, 0.4)}) {
        const QPointF centre(area.left() + cloud.x() * area.width(), area.top() + cloud.y() * area.height());
        painter.drawRoundedRect(
            QRectF(centre.x() - area.width() * 0.16, centre.y(), area.width() * 0.32, area.height() * 0.022), 4, 4);
    }

    const QRectF sea(QPointF(area.left(), horizon), area.bottomRight());
    QLinearGradient water(sea.topLeft(), sea.bottomLeft());
    water.setColorAt(0, QColor(168, 70, 86));
    water.setColorAt(1, QColor(40, 22, 60));
    painter.fillRect(sea, water);
    // The sun's glitter on the water, narrowing towards the horizon.
    painter.setBrush(QColor(255, 214, 140, 190));
    for (int streak = 0; streak < 12; ++streak) {
        const double t = (streak + 0.5) / 12;
        const double y = horizon + sea.height() * t * t;
        const double halfWidth = sunRadius * (0.3 + 1.6 * t) * (0.6 + 0.4 * std::sin(streak * 2.3));
        painter.drawRect(QRectF(sun.x() - halfWidth, y, 2 * halfWidth, sea.height() * 0.012 * (1 + 2 * t)));
    }

    drawSailboat(painter, QPointF(area.left() + area.width() * 0.72, horizon + sea.height() * 0.22),
                 area.height() * 0.2);

    painter.setBrush(QColor(26, 14, 28));
    painter.drawPath(ridge(QRectF(area.left() - area.width() * 0.6, area.top(), area.width() * 0.9, area.height()), 0.9,
                           0.05, 0.4, area.bottom()));
}

}  // namespace

int main(int argc, char** argv) {
    return orvia::tools::WriteDrawnPictures(argc, argv, "orvia_transition_samples",
                                            {kPictureSize, kDrawScale, kJpegQuality},
                                            {
                                                {"trans1.jpg", drawMountainLake},
                                                {"trans2.jpg", drawSeaSunset},
                                            });
}
