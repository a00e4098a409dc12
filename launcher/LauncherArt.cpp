/*
 * Paints the launcher's artwork with QPainter at run time: the tray glyph in two states, the
 * splash picture and the menu's side bar. One landscape routine serves both the glyph's screen and
 * the splash's photos; it takes its frame in painter coordinates, so the rotated splash photos
 * reuse it unchanged. The faded variant darkens every colour and marks screen saving as off.
 */
#include "launcher/LauncherArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvia::LauncherArt {

namespace {

constexpr int kGlyphSize = 32;
const QColor kBarGrey(0x80, 0x80, 0x80);

// A landscape photo: sky, sun and two hills, inside `frame`.
void DrawPhoto(QPainter& painter, const QRectF& frame, bool faded) {
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, faded ? QColor(70, 70, 80) : QColor(90, 160, 235));
    sky.setColorAt(1, faded ? QColor(40, 40, 48) : QColor(200, 230, 255));
    painter.fillRect(frame, sky);
    const qreal w = frame.width();
    const qreal h = frame.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(faded ? QColor(120, 110, 60) : QColor(255, 210, 40));
    // The sun sits at 72% of the width and 30% of the height. Both radii come from the width, so
    // it is a circle: the tray photo, 25 wide, gets a radius of 3.
    painter.drawEllipse(QPointF(frame.left() + w * 0.72, frame.top() + h * 0.3), w * 0.12, w * 0.12);
    QPainterPath hills;
    hills.moveTo(frame.bottomLeft());
    hills.lineTo(frame.left(), frame.top() + h * 0.7);
    // Two quadratic curves rise from 70% of the height on the left to 68% on the right, with a dip
    // near the middle where they meet.
    hills.quadTo(frame.left() + w * 0.3, frame.top() + h * 0.35, frame.left() + w * 0.55, frame.top() + h * 0.72);
    hills.quadTo(frame.left() + w * 0.8, frame.top() + h * 0.5, frame.right(), frame.top() + h * 0.68);
    hills.lineTo(frame.bottomRight());
    hills.closeSubpath();
    painter.setBrush(faded ? QColor(40, 70, 40) : QColor(60, 160, 70));
    painter.drawPath(hills);
}

}  // namespace

QIcon TrayGlyph(bool screenSavingOn) {
    QPixmap glyph(kGlyphSize, kGlyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    // The screen's case and foot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 50, 60));
    painter.drawRoundedRect(QRectF(1, 3, 30, 22), 3, 3);
    painter.drawRect(QRectF(12, 25, 8, 3));
    painter.drawRoundedRect(QRectF(7, 27.5, 18, 3), 1.5, 1.5);
    // The photo sits 2.5 pixels inside the 30 by 22 case.
    DrawPhoto(painter, QRectF(3.5, 5.5, 25, 17), !screenSavingOn);
    if (!screenSavingOn) {
        painter.setPen(QPen(QColor(220, 40, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
        // The diagonal runs across the photo from its top left to its bottom right.
        painter.drawLine(QPointF(5, 7), QPointF(27, 21));
    }
    return QIcon(glyph);
}

QPixmap Splash() {
    QPixmap splash(kSplashSize);
    QPainter painter(&splash);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, kSplashSize.height());
    // Named colours: a vertical fade from dark blue at the top to near-black at the bottom.
    back.setColorAt(0, QColor(25, 45, 95));
    back.setColorAt(1, QColor(5, 10, 30));
    painter.fillRect(splash.rect(), back);
    // A small stack of photos on the left.
    for (int turn : {-12, -4, 6}) {
        painter.save();
        // Each card turns about the same centre, (72, 75), by -12, -4 and 6 degrees, so they fan
        // out like a stack.
        painter.translate(72, 75);
        painter.rotate(turn);
        // A white card, four pixels larger on each side than its photo, forms the print's border.
        painter.fillRect(QRectF(-48, -36, 96, 72), Qt::white);
        DrawPhoto(painter, QRectF(-44, -32, 88, 64), false);
        painter.restore();
    }
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(140, 30, 200, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvia!"));
    QFont subtitle(QStringLiteral("DejaVu Sans"), 10);
    painter.setFont(subtitle);
    painter.setPen(QColor(200, 215, 245));
    painter.drawText(QRect(142, 80, 200, 40), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("Multimedia Screen Saver"));
    return splash;
}

void DrawBar(QPainter& canvas) {
    canvas.save();
    // QRect built from two corner points includes both corners, so the strip is 20 by 92 pixels.
    canvas.fillRect(QRect(QPoint(0, 0), QPoint(19, 91)), kBarGrey);
    QFont font(QStringLiteral("Arial"), 9, QFont::Bold);
    // The turned font is two pixels smaller than the bar's font.
    font.setPixelSize(QFontMetrics(font).height() - 2);
    canvas.setFont(font);
    canvas.setPen(Qt::white);
    canvas.translate(2, 85);
    // After this turn the text's baseline runs upwards from (2, 85); the ascent offset puts the
    // tops of the letters against x = 2.
    canvas.rotate(-90);
    canvas.drawText(QPoint(0, QFontMetrics(font).ascent()), QStringLiteral("Orvia !"));
    canvas.restore();
}

}  // namespace orvia::LauncherArt
