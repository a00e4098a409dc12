#include "saver/effects/WallTiling.h"

#include "platform/OrviaError.h"

#include <QPainter>

namespace orvia {

namespace {

// How far tiles of `tile` laid from `start` reach past `length`.
int overhang(int start, int length, int tile) {
    const int tiles = (length - start + tile - 1) / tile;
    return start + tiles * tile - length;
}

// Continuing the wall forwards: the new wall starts with what the old one cut off.
int startAfter(int over, int tile) {
    return over == 0 ? 0 : over - tile;
}

// Continuing the wall backwards: the new wall ends just before the old one started.
// The remainder keeps the sign of the dividend, which is never negative here.
int startBefore(int length, int start, int tile) {
    return (length + start) % tile - tile;
}

}  // namespace

WallTiling ContinueWallTiling(const WallTiling& previous, QSize canvas, QSize texture, int direction) {
    const int tw = texture.width();
    const int th = texture.height();
    if (tw <= 0 || th <= 0) {
        throw OrviaError(QStringLiteral("Invalid Source Bitmap"));
    }
    WallTiling next = previous;
    switch (direction) {
    case 1: next.startX = startAfter(previous.overX, tw); break;
    case 2: next.startY = startAfter(previous.overY, th); break;
    case 3: next.startX = startBefore(canvas.width(), previous.startX, tw); break;
    case 4: next.startY = startBefore(canvas.height(), previous.startY, th); break;
    default: next.startX = next.startY = 0; break;
    }
    next.overX = overhang(next.startX, canvas.width(), tw);
    next.overY = overhang(next.startY, canvas.height(), th);
    return next;
}

void TileWallTexture(QImage& canvas, const QImage& texture, const WallTiling& tiling) {
    if (texture.isNull()) {
        throw OrviaError(QStringLiteral("Invalid Source Bitmap"));
    }
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = tiling.startY; y < canvas.height(); y += texture.height()) {
        for (int x = tiling.startX; x < canvas.width(); x += texture.width()) {
            painter.drawImage(x, y, texture);
        }
    }
}

}  // namespace orvia
