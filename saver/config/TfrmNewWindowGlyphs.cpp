/*
 * Draws each viewer toolbar glyph into a transparent 32-pixel pixmap with a round-capped pen in
 * the given ink, one routine per glyph, and wraps the pixmap in an icon. All coordinates in the
 * routines are on that 32 by 32 grid.
 */
#include "saver/config/TfrmNewWindowGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace orvia {

namespace {

constexpr int kSide = 32;  // drawn at twice the toolbar's 16 pixels, so it stays crisp when scaled

void drawMagnifier(QPainter& painter, bool plus) {
    painter.drawEllipse(QRectF(3, 3, 19, 19));
    painter.drawLine(QPointF(20, 20), QPointF(29, 29));
    painter.drawLine(QPointF(8, 12.5), QPointF(17, 12.5));
    if (plus) {
        painter.drawLine(QPointF(12.5, 8), QPointF(12.5, 17));
    }
}

// Two lines of text, the upper one turning back under itself.
void drawWrap(QPainter& painter) {
    painter.drawLine(QPointF(3, 7), QPointF(27, 7));
    QPainterPath turn(QPointF(3, 16));
    turn.lineTo(23, 16);
    // The arc's box is centred on (23, 20) with radius 4, so it starts at the top, (23, 16), and
    // sweeps -180 clockwise round the right to (23, 24). The line then runs back to (14, 24),
    // where two strokes form the arrowhead.
    turn.arcTo(QRectF(19, 16, 8, 8), 90, -180);
    turn.lineTo(14, 24);
    painter.drawPath(turn);
    painter.drawLine(QPointF(14, 24), QPointF(18, 20));
    painter.drawLine(QPointF(14, 24), QPointF(18, 28));
}

void drawStar(QPainter& painter) {
    QPolygonF star;
    constexpr double kPi = 3.14159265358979;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? 14.0 : 6.0;
        // Ten points alternate between radius 14 and radius 6, 36 degrees apart; point 0 sits at
        // -90 degrees, straight up at (16, 3), because y grows downward.
        const double angle = -kPi / 2 + point * kPi / 5;
        star << QPointF(16 + radius * std::cos(angle), 17 + radius * std::sin(angle));
    }
    painter.drawPolygon(star);
}

// A speaker: the position bar belongs to a sound or video.
void drawSpeaker(QPainter& painter) {
    const QPolygonF cone{QPointF(4, 12),  QPointF(10, 12), QPointF(17, 5),
                         QPointF(17, 27), QPointF(10, 20), QPointF(4, 20)};
    painter.drawPolygon(cone);
    // drawArc counts in sixteenths of a degree, so -60 sweeping 120 gives the waves on the right,
    // centred at x 20 and 22.5.
    painter.drawArc(QRectF(15, 9, 10, 14), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(15, 5, 15, 22), -60 * 16, 120 * 16);
}

}  // namespace

QIcon TfrmNewWindowGlyphs::icon(Glyph glyph, const QColor& ink) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case Glyph::ZoomIn: drawMagnifier(painter, true); break;
    case Glyph::ZoomOut: drawMagnifier(painter, false); break;
    case Glyph::Wrap: drawWrap(painter); break;
    case Glyph::Bookmark:
        // The star gets a fixed gold fill and a 2-pixel outline in place of 3.
        painter.setBrush(QColor(240, 190, 40));
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawStar(painter);
        break;
    case Glyph::Position:
        painter.setBrush(ink);
        drawSpeaker(painter);
        break;
    }
    painter.end();
    return QIcon(pixmap);
}

}  // namespace orvia
