#include "saver/imaging/ImageProcessing.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

constexpr TColor kBlue = 0xFF0000;  // 00BBGGRR
constexpr TColor kGreen = 0x00FF00;

QImage filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// White on the left (x < 10), black on the right with a white island at (15..16, 4..5)
// and one almost white pixel at (9, 9) on the white side.
QImage wandFixture() {
    QImage image = filled(20, 10, qRgb(0, 0, 0));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    image.setPixel(9, 9, qRgb(250, 250, 250));
    for (const QPoint p : {QPoint(15, 4), QPoint(16, 4), QPoint(15, 5), QPoint(16, 5)}) {
        image.setPixel(p, qRgb(255, 255, 255));
    }
    return image;
}

int selectedCount(const QImage& mask) {
    int count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            count += mask.constScanLine(y)[x] != 0;
        }
    }
    return count;
}

TEST(ToGreyTest, KeepsAlphaAndBrightness) {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(200, 100, 50, 255));
    picture.setPixel(1, 0, qRgba(10, 200, 30, 77));
    const QImage grey = ToGrey(picture);
    for (int x = 0; x < 2; ++x) {
        const QRgb before = picture.pixel(x, 0);
        const QRgb after = grey.pixel(x, 0);
        EXPECT_EQ(qRed(after), qGray(before));
        EXPECT_EQ(qGreen(after), qRed(after));
        EXPECT_EQ(qBlue(after), qRed(after));
        EXPECT_EQ(qAlpha(after), qAlpha(before));
    }
}

TEST(RotateTest, CornersKeepFillColour) {
    const QImage picture = filled(100, 50, qRgb(255, 0, 0));
    for (const bool antialias : {false, true}) {
        for (const double degrees : {30.0, 45.0, 200.0, -15.0}) {
            SCOPED_TRACE(testing::Message() << degrees << " antialias " << antialias);
            const QImage turned = Rotate(picture, degrees, kBlue, antialias);
            const int right = turned.width() - 1, bottom = turned.height() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
                EXPECT_EQ(turned.pixel(corner), qRgb(0, 0, 255));
            }
            EXPECT_EQ(turned.pixel(turned.width() / 2, turned.height() / 2), qRgb(255, 0, 0));
            EXPECT_FALSE(turned.hasAlphaChannel());
        }
    }
}

TEST(RotateTest, GrowsToHoldTurnedPictureAndCanLeaveCornersTransparent) {
    const QImage picture = filled(100, 50, qRgb(255, 0, 0));
    EXPECT_EQ(Rotate(picture, 90, kBlue, false).size(), QSize(50, 100));
    const QImage turned = Rotate(picture, 30, clNone, true);
    EXPECT_NEAR(turned.width(), 112, 1);  // 100 cos 30 + 50 sin 30
    EXPECT_NEAR(turned.height(), 94, 1);  // 100 sin 30 + 50 cos 30
    EXPECT_EQ(qAlpha(turned.pixel(0, 0)), 0);
}

TEST(MagicWandSelectTest, SelectsConnectedPixelsWithinTolerance) {
    const QImage picture = wandFixture();
    const QImage loose = MagicWandSelect(picture, QPoint(2, 2), 10);
    EXPECT_EQ(selectedCount(loose), 100);
    EXPECT_EQ(loose.pixel(15, 4) & 0xff, 0u) << "the island is not connected";
    const QImage strict = MagicWandSelect(picture, QPoint(2, 2), 2);
    EXPECT_EQ(selectedCount(strict), 99);
    EXPECT_EQ(selectedCount(MagicWandSelect(picture, QPoint(15, 4), 0)), 4);
    EXPECT_EQ(selectedCount(MagicWandSelect(picture, QPoint(25, 4), 0)), 0);
}

TEST(FillSelectionTest, PaintsOnlySelectedPixels) {
    const QImage picture = wandFixture();
    const QImage result = FillSelection(picture, MagicWandSelect(picture, QPoint(15, 4), 0), kGreen);
    EXPECT_EQ(result.pixel(16, 5), qRgb(0, 255, 0));
    EXPECT_EQ(result.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(result.pixel(18, 8), qRgb(0, 0, 0));
}

TEST(ColorKeyTransparencyTest, ClearsPixelsNearKey) {
    const QImage picture = wandFixture();
    const QImage exact = ColorKeyTransparency(picture, 0xFFFFFF, 0);
    EXPECT_EQ(qAlpha(exact.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(exact.pixel(15, 4)), 0);
    EXPECT_EQ(qAlpha(exact.pixel(9, 9)), 255);
    EXPECT_EQ(qAlpha(exact.pixel(18, 8)), 255);
    EXPECT_EQ(qAlpha(ColorKeyTransparency(picture, 0xFFFFFF, 5).pixel(9, 9)), 0);
}

TEST(MergeLayerTest, BlendsAtPositionWithOpacity) {
    const QImage base = filled(10, 10, qRgb(0, 0, 0));
    const QImage layer = filled(4, 4, qRgb(255, 255, 255));
    const QImage half = MergeLayer(base, layer, QPoint(5, 5), 50);
    EXPECT_NEAR(qRed(half.pixel(6, 6)), 128, 2);
    EXPECT_EQ(half.pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_EQ(half.pixel(8, 8), half.pixel(6, 6));
    EXPECT_EQ(half.pixel(9, 9), qRgb(0, 0, 0));
    EXPECT_FALSE(half.hasAlphaChannel());
    EXPECT_EQ(MergeLayer(base, layer, QPoint(0, 0), 100).pixel(3, 3), qRgb(255, 255, 255));
    const QImage keyed = ColorKeyTransparency(layer, 0xFFFFFF, 0);
    EXPECT_EQ(MergeLayer(base, keyed, QPoint(0, 0), 100).pixel(3, 3), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace orvia
