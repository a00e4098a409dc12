/*
 * Tests the geometry and random choices behind the photo pile and the memory wall. Each function
 * takes a RandomDraw that returns a number below the bound it is called with. ScriptedRandom
 * replays fixed numbers and records each bound, so most tests pin an exact result and the exact
 * draws made. One test instead runs ten thousand seeded draws through DrawPilePhoto, RotatedSize
 * and RandomPlacement. It checks that rotation, box size and placement stay in range.
 */
#include "saver/effects/CompositionGeometry.h"

#include "common/TextRoutines.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace orvia {
namespace {

// Hands out the given numbers in turn and fails the test on a draw it did not expect or
// one outside the bound.
class ScriptedRandom {
public:
    // The numbers are consumed front first, one per draw, across every source handed out.
    explicit ScriptedRandom(std::deque<int> numbers) : numbers_(std::move(numbers)) {}
    // The lambda captures this, so the ScriptedRandom must outlive every copy; two sources share
    // one queue and one bounds list.
    RandomDraw source() {
        return [this](int bound) {
            EXPECT_FALSE(numbers_.empty()) << "an unexpected draw below " << bound;
            // After reporting the unexpected draw it answers 0, so the code under test can still
            // finish.
            if (numbers_.empty()) {
                return 0;
            }
            const int next = numbers_.front();
            numbers_.pop_front();
            // A scripted number not below the bound is reported but still returned.
            EXPECT_LT(next, bound);
            // Lets tests assert both how many draws were made and what bound each one asked for.
            bounds.push_back(bound);
            return next;
        };
    }
    std::vector<int> bounds;

private:
    std::deque<int> numbers_;
};

TEST(PileGeometry, TenThousandDrawsStayInTheirRangesAndThePrintOnTheScreen) {
    // A fixed seed makes every run repeat the same draws, so a failing draw number can be
    // replayed.
    std::mt19937 engine(20240917);
    // The modulo maps onto 0 to bound - 1; every bound used here is positive.
    const RandomDraw random = [&engine](int bound) { return int(engine() % unsigned(bound)); };
    const QSize screens[] = {{1920, 1080}, {1280, 1024}, {800, 600}, {1080, 1920}, {3840, 2160}};
    constexpr int kPrintBorder = 22;  // the white margin and the outline, both sides
    constexpr int kShadowReach = 5;   // radius 3 and offset 2, right and down
    for (int draw = 0; draw < 10000; ++draw) {
        const QSize screen = screens[draw % 5];
        // Gives 10 to 50.
        const int sizePercent = 10 + random(41);  // up to 50 %: a turned print still fits
        const int maxRotate = random(46);
        const PileDraw pile = DrawPilePhoto(screen, sizePercent, maxRotate, 15, random);
        ASSERT_GE(pile.rotation, -maxRotate);
        // With maxRotate 0 the range is -0 up to below 1, so only 0 passes; std::max keeps that
        // upper limit at 1.
        ASSERT_LT(pile.rotation, std::max(maxRotate, 1));
        ASSERT_EQ(pile.boxSide, PercentOf(std::min(screen.width(), screen.height()), sizePercent));
        // A photo of any shape shrinks into the box, gets its border and is turned.
        const int longSide = pile.boxSide;
        // From 1 to 100 percent of the long side, at least 1 pixel: a box of 432 and a draw of 49
        // give 432 * 50 / 100 = 216.
        const int shortSide = std::max(1, longSide * (1 + random(100)) / 100);
        // Half the draws make a landscape photo, half a portrait one.
        const QSize photo = random(2) ? QSize(longSide, shortSide) : QSize(shortSide, longSide);
        // The border is added on both axes before turning, so the turned size includes it.
        const QSize print = RotatedSize(photo + QSize(kPrintBorder, kPrintBorder), pile.rotation);
        const QPoint place = RandomPlacement(screen, print, random);
        ASSERT_GE(place.x(), 0);
        ASSERT_GE(place.y(), 0);
        // The shadow reaches 5 pixels past the print, and it too must stay on the screen.
        ASSERT_LE(place.x() + print.width() + kShadowReach, screen.width()) << "draw " << draw;
        ASSERT_LE(place.y() + print.height() + kShadowReach, screen.height()) << "draw " << draw;
    }
}

TEST(PileGeometry, TheBoxIsAShareOfTheSmallerScreenSideRoundedHalfToEven) {
    // 1080 * 40 / 100 = 432 exactly, whichever side is the smaller.
    EXPECT_EQ(PileBoxSide(QSize(1920, 1080), 40), 432);
    EXPECT_EQ(PileBoxSide(QSize(1080, 1920), 40), 432);
    // 1030 / 4 = 257.5 rounds up to the even 258, while 1010 / 4 = 252.5 rounds down to the even
    // 252.
    EXPECT_EQ(PileBoxSide(QSize(1030, 2000), 25), 258);  // 257.5
    EXPECT_EQ(PileBoxSide(QSize(1010, 2000), 25), 252);  // 252.5
}

TEST(PileGeometry, RotationSpansMinusMaxToMaxLessOne) {
    ScriptedRandom none({});
    EXPECT_EQ(PileRotation(0, none.source()), 0);
    EXPECT_TRUE(none.bounds.empty()) << "no rotation is drawn when the largest is 0";

    ScriptedRandom extremes({0, 359});
    // The bound is twice the largest angle and the draw is offset by it: 0 gives -180 and 359
    // gives 179.
    EXPECT_EQ(PileRotation(180, extremes.source()), -180);
    EXPECT_EQ(PileRotation(180, extremes.source()), 179);
    EXPECT_EQ(extremes.bounds, (std::vector<int>{360, 360}));
}

TEST(PileGeometry, GreyWhenTheShareReachesTheDrawnPercent) {
    struct Case {
        int share;
        int drawn;
        bool grey;
    };
    // Grey whenever the draw is at most the share: 15 against 15 is grey, 15 against 16 is not.
    const Case cases[] = {{100, 99, true}, {15, 15, true}, {15, 16, false}, {15, 0, true}, {1, 2, false}};
    for (const Case& c : cases) {
        ScriptedRandom random({c.drawn});
        EXPECT_EQ(DrawsGrey(c.share, random.source()), c.grey) << c.share << " against " << c.drawn;
    }
    ScriptedRandom none({});
    // A share of 0 is never grey and makes no draw.
    EXPECT_FALSE(DrawsGrey(0, none.source()));
    EXPECT_TRUE(none.bounds.empty());
}

TEST(PileGeometry, RandomPlaceKeepsTwentyPixelsOrCentresWhereThereIsNoRoom) {
    ScriptedRandom random({0, 377});
    // The bounds are the spare room less the 20 kept free, plus 1: 1000 - 500 - 20 + 1 = 481 and
    // 800 - 403 - 20 + 1 = 378, and the draws are used as the offsets.
    EXPECT_EQ(RandomPlacement(QSize(1000, 800), QSize(500, 403), random.source()), QPoint(0, 377));
    EXPECT_EQ(random.bounds, (std::vector<int>{481, 378}));

    ScriptedRandom noRoom({7});
    // 10 pixels of width to spare is less than the 20 kept free: centred across, drawn down.
    EXPECT_EQ(RandomPlacement(QSize(300, 800), QSize(290, 100), noRoom.source()), QPoint(5, 7));
    ScriptedRandom tooLarge({});
    // Too large on both axes: centred at (200 - 300) / 2 and (150 - 250) / 2, with no draw.
    EXPECT_EQ(RandomPlacement(QSize(200, 150), QSize(300, 250), tooLarge.source()), QPoint(-50, -50));
}

TEST(WallGeometry, CentresOnThePrimaryScreenOrMovesToTheLastOneFourTimesInTen) {
    ScriptedRandom single({});
    // A canvas no wider than the primary width draws nothing and centres: (1920 - 1001) / 2 = 459
    // and (1080 - 601) / 2 = 239.
    EXPECT_EQ(CentredPlacement(QSize(1920, 1080), QSize(1001, 601), 1920, single.source()), QPoint(459, 239));
    ScriptedRandom stays({5});
    EXPECT_EQ(CentredPlacement(QSize(3840, 1080), QSize(1000, 600), 1920, stays.source()), QPoint(460, 240));
    ScriptedRandom moves({6});
    // One draw below 10: 5 stays centred on the first 1920 pixels, 6 moves across by 1920 to x
    // 2380.
    EXPECT_EQ(CentredPlacement(QSize(3840, 1080), QSize(1000, 600), 1920, moves.source()), QPoint(2380, 240));
    EXPECT_EQ(moves.bounds, std::vector<int>{10});
}

TEST(WallGeometry, TheFrameIsTakenOffTheBoxUnlessTheBoxIsTooSmallForIt) {
    struct Case {
        QSize canvas;
        int percent;
        int border;
        QSize photoBox;
        bool framed;
    };
    // Each photo box is the percent of the canvas less two borders, unless the box is smaller than
    // two borders: 1920 * 80 % = 1536 and 864, less 48, gives 1488 x 816.
    const Case cases[] = {
        {{640, 480}, 10, 40, {64, 48}, false},  // 48 is less than two borders
        {{1920, 1080}, 80, 24, {1488, 816}, true},
        {{1000, 500}, 25, 25, {200, 75}, true},   // 125 = two borders and a bit
        {{1010, 490}, 25, 10, {232, 102}, true},  // 252.5 and 122.5, rounded half to even
    };
    for (const Case& c : cases) {
        const WallBox box = MemoryWallBox(c.canvas, c.percent, c.border);
        EXPECT_EQ(box.photoBox, c.photoBox) << c.canvas.width() << "x" << c.canvas.height() << " at " << c.percent;
        EXPECT_EQ(box.framed, c.framed);
    }
}

TEST(WallGeometry, EachDirectionComesWithThePushAwayFromIt) {
    // Draw a gives direction a + 1 with push effects 19, 23, 17 and 21 in turn, from a single draw
    // below 4.
    const std::pair<int, int> expected[] = {{1, 19}, {2, 23}, {3, 17}, {4, 21}};
    for (int a = 0; a < 4; ++a) {
        ScriptedRandom random({a});
        const WallDirection direction = DrawWallDirection(random.source());
        EXPECT_EQ(direction.direction, expected[a].first);
        EXPECT_EQ(direction.pushEffect, expected[a].second);
        EXPECT_EQ(random.bounds, std::vector<int>{4});
    }
}

}  // namespace
}  // namespace orvia
