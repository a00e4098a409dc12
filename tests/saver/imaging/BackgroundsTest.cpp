/*
 * Tests the background fills. FillBackground paints a solid colour or a gradient, or tiles an
 * image file. TileBitmap repeats a tile from the top-left and raises OrviaError for an empty tile.
 * TileImageFile reports when a file cannot be read. AddSoftShadowBorder grows a bitmap to hold a
 * soft shadow. Colours are TColor values in 00BBGGRR order, with clNone meaning no back colour. A
 * file FillBackground cannot read leaves the bitmap as it was.
 */
#include "saver/imaging/Backgrounds.h"

#include "platform/OrviaError.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// In 00BBGGRR order, 0xFF0000 is full blue and 0x0000FF full red.
constexpr TColor kBlue = 0xFF0000;  // 00BBGGRR
constexpr TColor kRed = 0x0000FF;

// A 3 x 2 tile with six different colours, so a misplaced copy shows.
QImage distinctTile() {
    QImage tile(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Red 40 * x and green 100 * y give each of the six pixels its own colour.
            tile.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
        }
    }
    return tile;
}

void expectTiled(const QImage& target, const QImage& tile) {
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // The modulo puts the tile's origin at the target's top-left.
            ASSERT_EQ(target.pixel(x, y), tile.pixel(x % tile.width(), y % tile.height())) << x << "," << y;
        }
    }
}

TEST(FillBackgroundTest, SolidColourWhenBothColoursMatch) {
    QImage bitmap(10, 10, QImage::Format_RGB32);
    FillBackground(bitmap, true, "ignored.png", kBlue, kBlue);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap.pixel(9, 9), qRgb(0, 0, 255));
}

TEST(FillBackgroundTest, VerticalGradientFromFirstToSecondColour) {
    QImage bitmap(4, 101, QImage::Format_RGB32);
    FillBackground(bitmap, true, {}, kBlue, kRed);
    // Row 0 takes kRed, passed last, and row 100 takes kBlue. Row 50 lies halfway, at red 128
    // within 4.
    EXPECT_GE(qRed(bitmap.pixel(2, 0)), 250);
    EXPECT_GE(qBlue(bitmap.pixel(2, 100)), 250);
    EXPECT_NEAR(qRed(bitmap.pixel(2, 50)), 128, 4);
    // The gradient only runs downward, so every pixel in a row is the same.
    EXPECT_EQ(bitmap.pixel(0, 50), bitmap.pixel(3, 50));
}

TEST(FillBackgroundTest, TilesImageFileUnlessColourChosen) {
    const QString file = test::freshFolder("tiles") + "/tile.png";
    ASSERT_TRUE(distinctTile().save(file));
    QImage bitmap(8, 5, QImage::Format_RGB32);
    FillBackground(bitmap, false, file, kBlue, kBlue);
    expectTiled(bitmap, distinctTile());
    // The tiling from the previous call must survive a missing file. With both colours blue, a
    // fallback fill would have painted the bitmap solid blue instead.
    FillBackground(bitmap, false, file + ".missing", kBlue, kBlue);
    expectTiled(bitmap, distinctTile());
}

TEST(TileBitmapTest, CoversTargetFromTopLeft) {
    QImage target(8, 5, QImage::Format_RGB32);
    TileBitmap(target, distinctTile());
    expectTiled(target, distinctTile());
}

TEST(TileBitmapTest, EmptyTileIsAnError) {
    QImage target(8, 5, QImage::Format_RGB32);
    try {
        TileBitmap(target, QImage());
        FAIL() << "no error raised";
    } catch (const OrviaError& error) {
        // The test checks the message text as well as the type of the error.
        EXPECT_EQ(error.message(), "Invalid Source Bitmap");
    }
}

TEST(TileImageFileTest, UnreadableFileFails) {
    const QString file = test::freshFolder("broken") + "/tile.png";
    test::writeFile(file, "not a picture");
    QImage target(8, 5, QImage::Format_RGB32);
    EXPECT_FALSE(TileImageFile(target, file));
    // Both a file that is not a picture and a file that does not exist return false.
    EXPECT_FALSE(TileImageFile(target, file + ".missing"));
}

TEST(AddSoftShadowBorderTest, GrowsToHoldShadowBelowRight) {
    QImage bitmap(20, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    AddSoftShadowBorder(bitmap, 4, kRed, 5);
    // The growth is max(0, size - offset) on the top and left and size + offset on the bottom and
    // right. 4 and 5 give 0 + 20 + 9 = 29, so the picture stays at the origin.
    EXPECT_EQ(bitmap.size(), QSize(29, 29));
    EXPECT_EQ(bitmap.pixel(10, 10), qRgb(255, 255, 255));
    // (28, 0) is the top-right corner, beyond the shadow, and takes the red back colour.
    EXPECT_EQ(bitmap.pixel(28, 0), qRgb(255, 0, 0));
    EXPECT_LT(qRed(bitmap.pixel(23, 23)), 128);
    // The shadow fades outward, so the outer corner is lighter than (23, 23) near the picture's
    // corner.
    EXPECT_GT(qRed(bitmap.pixel(28, 28)), qRed(bitmap.pixel(23, 23)));
}

TEST(AddSoftShadowBorderTest, NoBackColourLeavesTransparentBackground) {
    QImage bitmap(20, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    AddSoftShadowBorder(bitmap, 6, clNone, 2);
    // Here 6 and 2 grow it by 4 on the top and left and 8 on the bottom and right, 4 + 20 + 8 =
    // 32. The picture now spans 4..23.
    EXPECT_EQ(bitmap.size(), QSize(32, 32));  // the shadow reaches 4 pixels up and left
    EXPECT_TRUE(bitmap.hasAlphaChannel());
    // With clNone the area beyond the shadow is nearly transparent rather than coloured.
    EXPECT_LT(qAlpha(bitmap.pixel(31, 0)), 16);
    EXPECT_EQ(bitmap.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(bitmap.pixel(23, 23), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace orvia
