#include "tools/sample_photos/BouncingBall.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace orvia {

namespace {

void drawRoom(QPainter& painter, QSize size, double floorY) {
    QLinearGradient wall(0, 0, 0, floorY);
    wall.setColorAt(0.0, QColor(238, 242, 248));
    wall.setColorAt(1.0, QColor(198, 208, 226));
    painter.fillRect(QRectF(0, 0, size.width(), floorY), wall);
    QLinearGradient floor(0, floorY, 0, size.height());
    floor.setColorAt(0.0, QColor(168, 178, 200));
    floor.setColorAt(1.0, QColor(128, 138, 164));
    painter.fillRect(QRectF(0, floorY, size.width(), size.height() - floorY), floor);
}

void drawShadow(QPainter& painter, QPointF centre, double radius, double lift) {
    painter.setBrush(QColor(40, 40, 60, int(90 * (1.0 - 0.6 * lift))));
    const double scale = 1.0 - 0.5 * lift;
    painter.drawEllipse(centre, radius * scale, radius * 0.22 * scale);
}

void drawBall(QPainter& painter, QPointF centre, double radiusX, double radiusY) {
    QRadialGradient shine(centre + QPointF(-radiusX * 0.35, -radiusY * 0.4), radiusX * 1.3);
    shine.setColorAt(0.0, QColor(255, 214, 178));
    shine.setColorAt(0.35, QColor(234, 76, 50));
    shine.setColorAt(1.0, QColor(128, 24, 26));
    painter.setBrush(shine);
    painter.drawEllipse(centre, radiusX, radiusY);
}

}  // namespace

QList<QImage> bouncingBallFrames(QSize size, int frameCount) {
    const double floorY = size.height() * 0.78;
    const double radius = size.height() * 0.11;
    const double peak = size.height() * 0.5;
    QList<QImage> frames;
    for (int frame = 0; frame < frameCount; ++frame) {
        const double t = double(frame) / frameCount;
        const double lift = 4.0 * t * (1.0 - t);  // a thrown ball rises and falls on a parabola
        // The ball squashes where it meets the floor and stretches as it leaves it.
        const double squash = frame == 0 ? 0.8 : (lift < 0.4 ? 1.08 : 1.0);
        const double radiusY = radius * squash;
        const double radiusX = radius / squash;
        const QPointF centre(size.width() / 2.0, floorY - radiusY - lift * peak);

        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        drawRoom(painter, size, floorY);
        drawShadow(painter, QPointF(size.width() / 2.0, floorY + radius * 0.15), radius, lift);
        drawBall(painter, centre, radiusX, radiusY);
        painter.end();
        frames.append(image);
    }
    return frames;
}

}  // namespace orvia
