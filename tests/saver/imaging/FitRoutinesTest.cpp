#include "saver/imaging/FitRoutines.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(RoundHalfEvenTest, HalvesGoToEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {1.4, 1}, {1.6, 2}, {0.5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    }
}

struct FitCase {
    const char* name;
    int srcWidth, srcHeight, boxWidth, boxHeight;
    FitOptions options;
    QRect expected;
};

FitOptions withFill(bool fill, int cropPercent = 0) {
    FitOptions options;
    options.fill = fill;
    options.cropPercent = cropPercent;
    return options;
}

FitOptions withLimits(bool allowShrink, bool allowEnlarge) {
    FitOptions options;
    options.allowShrink = allowShrink;
    options.allowEnlarge = allowEnlarge;
    return options;
}

FitOptions centredAt(int left, int top) {
    FitOptions options;
    options.centreHorizontally = true;
    options.centreVertically = true;
    options.left = left;
    options.top = top;
    return options;
}

TEST(FitRectTest, Cases) {
    const FitCase cases[] = {
        {"landscape fits by width", 4000, 3000, 800, 800, {}, QRect(0, 0, 800, 600)},
        {"fill covers the box", 4000, 3000, 800, 800, withFill(true), QRect(0, 0, 1067, 800)},
        {"portrait fits by height", 3000, 4000, 800, 800, {}, QRect(0, 0, 600, 800)},
        {"small kept without enlarging", 400, 300, 800, 800, withLimits(true, false), QRect(0, 0, 400, 300)},
        {"small enlarged", 400, 300, 800, 800, {}, QRect(0, 0, 800, 600)},
        {"large kept without shrinking", 4000, 3000, 800, 800, withLimits(false, true), QRect(0, 0, 4000, 3000)},
        {"crop lets the width overflow", 4000, 3000, 800, 800, withFill(false, 10), QRect(0, 0, 889, 667)},
        {"crop never overflows the other side", 4000, 3700, 800, 800, withFill(false, 10), QRect(0, 0, 865, 800)},
        {"half pixel rounds down to even", 14, 5, 7, 7, {}, QRect(0, 0, 7, 2)},
        {"half pixel rounds up to even", 14, 7, 7, 7, {}, QRect(0, 0, 7, 4)},
        {"centred in both directions", 4000, 3000, 800, 800, centredAt(5, 10), QRect(5, 110, 800, 600)},
        {"centring truncates toward zero", 4000, 3005, 800, 800, centredAt(0, 0), QRect(0, 99, 800, 601)},
        {"zero size gives empty rectangle", 0, 3000, 800, 800, centredAt(5, 10), QRect(5, 10, 0, 0)},
        {"zero box gives empty rectangle", 4000, 3000, 800, 0, {}, QRect(0, 0, 0, 0)},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(FitRect(c.srcWidth, c.srcHeight, c.boxWidth, c.boxHeight, c.options), c.expected) << c.name;
    }
}

TEST(FitSizeTest, FitsWithoutCentring) {
    EXPECT_EQ(FitSize(4000, 3000, 800, 800, true, true), QSize(1067, 800));
    EXPECT_EQ(FitSize(400, 300, 800, 800, false, false), QSize(400, 300));
    EXPECT_EQ(FitSize(400, 300, 800, 800, false, true), QSize(800, 600));
}

}  // namespace
}  // namespace orvia
