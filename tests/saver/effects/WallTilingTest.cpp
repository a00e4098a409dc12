#include "saver/effects/WallTiling.h"

#include "platform/OrviaError.h"

#include <gtest/gtest.h>

#include <random>

namespace orvia {
namespace {

TEST(WallTiling, ContinuesTheCutOffStripOrStartsBeforeTheOldWall) {
    const QSize canvas(1024, 768);
    const QSize texture(100, 100);
    const WallTiling first = ContinueWallTiling(WallTiling(), canvas, texture, 0);
    EXPECT_EQ(first, (WallTiling{0, 0, 76, 32}));
    EXPECT_EQ(ContinueWallTiling(first, canvas, texture, 1).startX, -24);
    EXPECT_EQ(ContinueWallTiling(first, canvas, texture, 3).startX, -76);  // 1024 mod 100, less a tile
    EXPECT_EQ(ContinueWallTiling(first, canvas, texture, 2), (WallTiling{0, -68, 76, 64}));
    EXPECT_EQ(ContinueWallTiling(first, canvas, texture, 4).startY, -32);
    // Tiles that ended flush leave nothing to continue: the next wall starts on a tile edge.
    const WallTiling flush = ContinueWallTiling(WallTiling(), QSize(1000, 700), texture, 0);
    EXPECT_EQ(ContinueWallTiling(flush, QSize(1000, 700), texture, 1).startX, 0);
}

TEST(WallTiling, AnEmptyTextureIsRefused) {
    QImage canvas(64, 64, QImage::Format_RGB32);
    EXPECT_THROW(ContinueWallTiling(WallTiling(), canvas.size(), QSize(0, 10), 1), OrviaError);
    EXPECT_THROW(TileWallTexture(canvas, QImage(), WallTiling()), OrviaError);
}

// Each texture pixel carries its own column in red and its row in green, so a wall
// picture tells which texture pixel lies where.
QImage coordinateTexture(QSize size) {
    QImage texture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            texture.setPixel(x, y, qRgb(x, y, 0));
        }
    }
    return texture;
}

QImage wall(QSize canvas, const QImage& texture, const WallTiling& tiling) {
    QImage picture(canvas, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TileWallTexture(picture, texture, tiling);
    return picture;
}

// The texture pixels on both sides of the seam where the new wall meets the old one are
// neighbours in the endless texture: the pan from one to the other shows one wall.
void expectSeamless(const QImage& before, const QImage& after, int direction, QSize texture) {
    const int w = before.width();
    const int h = before.height();
    const bool across = direction == 1 || direction == 3;
    const QImage& first = direction <= 2 ? before : after;  // left or top of the seam
    const QImage& second = direction <= 2 ? after : before;
    const int length = across ? h : w;
    for (int i = 0; i < length; ++i) {
        const QRgb end = across ? first.pixel(w - 1, i) : first.pixel(i, h - 1);
        const QRgb start = across ? second.pixel(0, i) : second.pixel(i, 0);
        if (across) {
            ASSERT_EQ(qRed(start), (qRed(end) + 1) % texture.width()) << "row " << i << " direction " << direction;
            ASSERT_EQ(qGreen(start), qGreen(end)) << "row " << i;
        } else {
            ASSERT_EQ(qGreen(start), (qGreen(end) + 1) % texture.height()) << "column " << i;
            ASSERT_EQ(qRed(start), qRed(end)) << "column " << i;
        }
    }
}

TEST(WallTiling, EveryNewWallContinuesTheLastOneAcrossTheSeam) {
    struct Case {
        QSize canvas;
        QSize texture;
    };
    const Case cases[] = {
        {{1024, 768}, {100, 100}}, {{640, 480}, {256, 256}}, {{333, 211}, {37, 53}}, {{200, 200}, {50, 40}}};
    std::mt19937 engine(7);
    for (const Case& c : cases) {
        const QImage texture = coordinateTexture(c.texture);
        WallTiling tiling = ContinueWallTiling(WallTiling(), c.canvas, c.texture, 0);
        QImage last = wall(c.canvas, texture, tiling);
        for (int step = 0; step < 40; ++step) {
            const int direction = 1 + int(engine() % 4);
            tiling = ContinueWallTiling(tiling, c.canvas, c.texture, direction);
            EXPECT_LE(tiling.startX, 0);
            EXPECT_LE(tiling.startY, 0);
            EXPECT_GE(tiling.overX, 0);
            EXPECT_GE(tiling.overY, 0);
            const QImage next = wall(c.canvas, texture, tiling);
            ASSERT_NE(next.pixel(0, 0), qRgb(255, 255, 255)) << "the tiles cover the whole wall";
            ASSERT_NE(next.pixel(c.canvas.width() - 1, c.canvas.height() - 1), qRgb(255, 255, 255));
            expectSeamless(last, next, direction, c.texture);
            last = next;
        }
    }
}

}  // namespace
}  // namespace orvia
