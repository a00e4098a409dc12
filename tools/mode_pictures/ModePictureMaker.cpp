// Draws the four pictures beside the display modes of the configuration window's Display
// tab: one photo filling the screen, a grid of photos, a pile of tilted bordered prints
// and framed photos on a papered wall. The build runs it with the folder to write into
// and stops when it exits non-zero.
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

// The box each picture is shown in; the scenes are drawn four times as large and scaled
// down, which smooths every edge.
constexpr QSize kPictureSize{120, 90};
constexpr int kDrawScale = 4;
constexpr int kJpegQuality = 90;

// The colours of one small landscape photo.
struct Scene {
    QColor skyTop;
    QColor skyBottom;
    QColor sun;
    QColor farHills;
    QColor nearHills;
    QColor water;  // invalid: no lake
};

const QList<Scene>& scenes() {
    static const QList<Scene> list{
        {QColor(38, 96, 178), QColor(160, 205, 240), QColor(255, 244, 200), QColor(92, 128, 150), QColor(46, 110, 58),
         QColor(54, 120, 170)},
        {QColor(60, 40, 110), QColor(250, 150, 90), QColor(255, 220, 120), QColor(120, 70, 100), QColor(50, 34, 60),
         QColor(200, 110, 90)},
        {QColor(20, 30, 70), QColor(70, 110, 160), QColor(240, 240, 230), QColor(40, 60, 90), QColor(20, 34, 44),
         QColor()},
        {QColor(120, 180, 230), QColor(230, 240, 245), QColor(255, 255, 235), QColor(160, 150, 120),
         QColor(196, 160, 90), QColor()},
        {QColor(70, 140, 200), QColor(190, 220, 235), QColor(255, 250, 220), QColor(70, 100, 80), QColor(30, 80, 40),
         QColor(40, 90, 120)},
        {QColor(200, 90, 60), QColor(250, 210, 130), QColor(255, 250, 210), QColor(140, 70, 60), QColor(70, 40, 40),
         QColor()},
    };
    return list;
}

// A ridge line across `area` at `level` (0 top, 1 bottom), closed along the bottom.
QPainterPath ridge(const QRectF& area, double level, double height, double phase) {
    QPainterPath path(QPointF(area.left(), area.bottom()));
    constexpr int kSteps = 48;
    for (int step = 0; step <= kSteps; ++step) {
        const double t = double(step) / kSteps;
        const double wave = std::sin(t * 2 * std::numbers::pi * 1.3 + phase) + 0.5 * std::sin(t * 9.0 + phase * 2);
        path.lineTo(area.left() + t * area.width(), area.top() + area.height() * (level - height * wave));
    }
    path.lineTo(area.bottomRight());
    path.closeSubpath();
    return path;
}

// A small landscape photo of scene `index` filling `area`.
void drawPhoto(QPainter& painter, const QRectF& area, int index) {
    const Scene& scene = scenes()[index % scenes().size()];
    painter.save();
    painter.setClipRect(area);
    painter.setPen(Qt::NoPen);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, scene.skyTop);
    sky.setColorAt(0.65, scene.skyBottom);
    painter.fillRect(area, sky);

    const QPointF sunCentre(area.left() + area.width() * (0.25 + 0.1 * (index % 5)), area.top() + area.height() * 0.3);
    const double sunRadius = area.height() * 0.1;
    QRadialGradient glow(sunCentre, sunRadius * 3);
    glow.setColorAt(0, scene.sun);
    glow.setColorAt(0.3, scene.sun);
    glow.setColorAt(1, QColor(scene.sun.red(), scene.sun.green(), scene.sun.blue(), 0));
    painter.setBrush(glow);
    painter.drawEllipse(sunCentre, sunRadius * 3, sunRadius * 3);

    painter.setBrush(scene.farHills);
    painter.drawPath(ridge(area, 0.58, 0.08, index * 1.7));
    painter.setBrush(scene.nearHills);
    painter.drawPath(ridge(area, 0.74, 0.06, index * 2.9 + 1));
    if (scene.water.isValid()) {
        QLinearGradient lake(area.left(), area.top() + area.height() * 0.8, area.left(), area.bottom());
        lake.setColorAt(0, scene.water.lighter(130));
        lake.setColorAt(1, scene.water.darker(140));
        painter.setBrush(lake);
        painter.drawRect(QRectF(area.left(), area.top() + area.height() * 0.82, area.width(), area.height() * 0.18));
    }
    painter.restore();
}

void drawShadow(QPainter& painter, const QRectF& area, double offset) {
    painter.setPen(Qt::NoPen);
    for (int layer = 3; layer >= 1; --layer) {
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawRect(area.translated(offset, offset).adjusted(-layer, -layer, layer, layer));
    }
}

void drawFullScreen(QPainter& painter, const QRectF& screen) {
    painter.fillRect(screen, Qt::black);
    drawPhoto(painter, screen.adjusted(0, screen.height() * 0.04, 0, -screen.height() * 0.04), 0);
}

void drawMultiShow(QPainter& painter, const QRectF& screen) {
    painter.fillRect(screen, QColor(16, 16, 20));
    constexpr int kColumns = 3;
    constexpr int kRows = 3;
    constexpr int kCurrent = 4;
    const double gap = screen.width() * 0.03;
    const double width = (screen.width() - gap * (kColumns + 1)) / kColumns;
    const double height = (screen.height() - gap * (kRows + 1)) / kRows;
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const QRectF area(screen.left() + gap + (cell % kColumns) * (width + gap),
                          screen.top() + gap + (cell / kColumns) * (height + gap), width, height);
        drawPhoto(painter, area, cell);
        if (cell == kCurrent) {
            painter.setPen(QPen(QColor(220, 30, 30), gap * 0.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area);
        }
    }
}

// A print with a white border, turned by `degrees` about its centre.
void drawPrint(QPainter& painter, const QPointF& centre, const QSizeF& size, double degrees, int photo) {
    painter.save();
    painter.translate(centre);
    painter.rotate(degrees);
    const QRectF print(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    drawShadow(painter, print, size.height() * 0.04);
    painter.fillRect(print, QColor(250, 250, 246));
    const double border = size.height() * 0.07;
    drawPhoto(painter, print.adjusted(border, border, -border, -border), photo);
    painter.restore();
}

void drawPhotoPile(QPainter& painter, const QRectF& screen) {
    QLinearGradient wood(screen.topLeft(), screen.bottomRight());
    wood.setColorAt(0, QColor(150, 104, 62));
    wood.setColorAt(1, QColor(104, 68, 38));
    painter.fillRect(screen, wood);
    painter.setPen(QPen(QColor(90, 58, 30, 90), screen.height() * 0.006));
    for (int grain = 1; grain < 14; ++grain) {
        const double y = screen.top() + screen.height() * grain / 14.0;
        painter.drawLine(QPointF(screen.left(), y), QPointF(screen.right(), y + screen.height() * 0.02));
    }
    const QSizeF printSize(screen.width() * 0.46, screen.height() * 0.46);
    struct Placement {
        double x, y, degrees;
    };
    const QList<Placement> pile{{0.3, 0.32, -12}, {0.7, 0.3, 9}, {0.32, 0.7, 7}, {0.7, 0.68, -8}, {0.5, 0.5, -3}};
    for (int index = 0; index < pile.size(); ++index) {
        const Placement& place = pile[index];
        drawPrint(painter, QPointF(screen.left() + screen.width() * place.x, screen.top() + screen.height() * place.y),
                  printSize, place.degrees, index + 1);
    }
}

// A photo in a wooden frame with a light mount, hung on the wall.
void drawFramedPhoto(QPainter& painter, const QRectF& frame, int photo) {
    drawShadow(painter, frame, frame.width() * 0.04);
    const double rail = frame.width() * 0.09;
    QLinearGradient wood(frame.topLeft(), frame.bottomRight());
    wood.setColorAt(0, QColor(120, 72, 34));
    wood.setColorAt(0.5, QColor(168, 112, 58));
    wood.setColorAt(1, QColor(92, 52, 24));
    painter.fillRect(frame, wood);
    const QRectF mount = frame.adjusted(rail, rail, -rail, -rail);
    painter.fillRect(mount, QColor(236, 230, 214));
    painter.setPen(QPen(QColor(200, 170, 90), rail * 0.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mount);
    const double margin = rail * 0.7;
    drawPhoto(painter, mount.adjusted(margin, margin, -margin, -margin), photo);
}

void drawMemoryWall(QPainter& painter, const QRectF& screen) {
    painter.fillRect(screen, QColor(232, 208, 140));
    const double stripe = screen.width() / 16;
    for (int index = 0; index < 16; index += 2) {
        QLinearGradient shade(screen.left() + index * stripe, 0, screen.left() + (index + 1) * stripe, 0);
        shade.setColorAt(0, QColor(214, 186, 112));
        shade.setColorAt(1, QColor(240, 220, 160));
        painter.fillRect(QRectF(screen.left() + index * stripe, screen.top(), stripe, screen.height()), shade);
    }
    const double height = screen.height() * 0.56;
    drawFramedPhoto(
        painter,
        QRectF(screen.left() - screen.width() * 0.2, screen.top() + screen.height() * 0.22, height * 1.25, height), 3);
    drawFramedPhoto(painter,
                    QRectF(screen.left() + screen.width() * 0.3, screen.top() + screen.height() * 0.14, height * 1.3,
                           height * 1.05),
                    0);
    drawFramedPhoto(
        painter,
        QRectF(screen.left() + screen.width() * 0.84, screen.top() + screen.height() * 0.26, height * 0.8, height), 1);
}

}  // namespace

int main(int argc, char** argv) {
    return orvia::tools::WriteDrawnPictures(argc, argv, "orvia_mode_pictures", {kPictureSize, kDrawScale, kJpegQuality},
                                            {
                                                {"modenorm.jpg", drawFullScreen},
                                                {"modems.jpg", drawMultiShow},
                                                {"modepop.jpg", drawPhotoPile},
                                                {"modewall.jpg", drawMemoryWall},
                                            });
}
