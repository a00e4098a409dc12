#include "saver/effects/CompositionGeometry.h"

#include "common/TextRoutines.h"

#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <array>

namespace orvia {

namespace {

// The room a randomly placed picture keeps from the right and bottom edges.
constexpr int kPileEdgeRoom = 20;
constexpr int kPercentDraws = 100;
// Where the canvas spans several screens, a centred picture moves to the last screen
// when a draw in 0..9 is above this.
constexpr int kScreenDraws = 10;
constexpr int kStayOnFirstScreenUpTo = 5;

int randomPlace(int canvas, int picture, const RandomDraw& random) {
    const int choices = canvas - picture - kPileEdgeRoom + 1;
    return choices > 0 ? random(choices) : (canvas - picture) / 2;
}

}  // namespace

int PileBoxSide(QSize screen, int imageSizePercent) {
    return PercentOf(std::min(screen.width(), screen.height()), imageSizePercent);
}

int PileRotation(int maxRotate, const RandomDraw& random) {
    if (maxRotate <= 0) {
        return 0;
    }
    return random(2 * maxRotate) - maxRotate;
}

bool DrawsGrey(int greyPercent, const RandomDraw& random) {
    return greyPercent > 0 && greyPercent >= random(kPercentDraws);
}

PileDraw DrawPilePhoto(QSize screen, int imageSizePercent, int maxRotate, int greyPercent, const RandomDraw& random) {
    PileDraw draw;
    draw.rotation = PileRotation(maxRotate, random);
    draw.boxSide = PileBoxSide(screen, imageSizePercent);
    draw.grey = DrawsGrey(greyPercent, random);
    return draw;
}

QSize RotatedSize(QSize picture, int degrees) {
    QTransform turn;
    turn.rotate(degrees);
    return turn.mapRect(QRectF(QPointF(0, 0), QSizeF(picture))).toAlignedRect().size();
}

QPoint RandomPlacement(QSize canvas, QSize picture, const RandomDraw& random) {
    const int x = randomPlace(canvas.width(), picture.width(), random);
    const int y = randomPlace(canvas.height(), picture.height(), random);
    return {x, y};
}

QPoint CentredPlacement(QSize canvas, QSize picture, int screenWidth, const RandomDraw& random) {
    const int room = std::min(canvas.width(), screenWidth);
    int x = (room - picture.width()) / 2;
    if (room < canvas.width() && random(kScreenDraws) > kStayOnFirstScreenUpTo) {
        x += canvas.width() - screenWidth;
    }
    return {x, (canvas.height() - picture.height()) / 2};
}

WallBox MemoryWallBox(QSize canvas, int imageSizePercent, int borderWidth) {
    WallBox box;
    box.photoBox = QSize(PercentOf(canvas.width(), imageSizePercent), PercentOf(canvas.height(), imageSizePercent));
    box.framed = box.photoBox.width() >= 2 * borderWidth && box.photoBox.height() >= 2 * borderWidth;
    if (box.framed) {
        box.photoBox -= QSize(2 * borderWidth, 2 * borderWidth);
    }
    return box;
}

WallDirection DrawWallDirection(const RandomDraw& random) {
    // Push effects "Push Right to Left", "Push Bottom to Top", "Push Left to Right" and
    // "Push Top to Bottom": the old wall moves away from where the new one lies.
    constexpr std::array<int, 4> kPushEffects{19, 23, 17, 21};
    const int a = random(int(kPushEffects.size()));
    return {a + 1, kPushEffects[std::size_t(a)]};
}

}  // namespace orvia
