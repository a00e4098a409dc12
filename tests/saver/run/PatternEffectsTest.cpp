#include "saver/run/transitions/PatternEffects.h"

#include "saver/run/TransitionCatalogue.h"
#include "tests/saver/run/TransitionTestSupport.h"

#include <gtest/gtest.h>
#include <QSet>

#include <string>
#include <vector>

namespace orvia {
namespace {

using test::EndPictureShare;
using test::RenderTransitionFrame;
using test::TransitionEnd;
using test::TransitionStart;

const QSet<int> kPatternGroups{6, 7, 8, 9, 14, 15, 16, 17};
const QSet<int> kUnusedRectangles{165, 166, 167, 168};
// "Other" effects whose strips fly in rather than appear in place.
const QSet<int> kBuildUps{57, 58, 59, 60};

bool IsPatternCode(const TransitionCatalogue::Entry& entry) {
    return (kPatternGroups.contains(entry.group) && !kBuildUps.contains(entry.code)) ||
           kUnusedRectangles.contains(entry.code);
}

std::vector<int> PatternCodes() {
    return test::CodesWhere(IsPatternCode);
}

TEST(PatternEffects, TheLookupServesExactlyThePatternCodes) {
    EXPECT_EQ(PatternCodes().size(), 101u);
    for (const auto* entry = TransitionCatalogue::begin(); entry != TransitionCatalogue::end(); ++entry) {
        EXPECT_EQ(PatternEffectFor(entry->code) != nullptr, IsPatternCode(*entry)) << entry->code;
    }
    EXPECT_EQ(PatternEffectFor(0), nullptr);
    EXPECT_EQ(PatternEffectFor(225), nullptr);
}

class EveryPatternEffect : public testing::TestWithParam<int> {
protected:
    TransitionRenderer renderer() const { return PatternEffectFor(GetParam()); }
};

TEST_P(EveryPatternEffect, StartsAndEndsOnThePicturesExactly) {
    test::ExpectExactEndpoints(renderer(), {QSize(160, 120), QSize(97, 61)});
}

TEST_P(EveryPatternEffect, RevealsTheEndPictureWithoutTakingItBack) {
    test::ExpectGrowingReveal(renderer(), true);
}

INSTANTIATE_TEST_SUITE_P(PatternEffects, EveryPatternEffect, testing::ValuesIn(PatternCodes()), test::CodeName);

class RandomPatternEffect : public EveryPatternEffect {};

TEST_P(RandomPatternEffect, FollowsTheSeed) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    const QImage first = RenderTransitionFrame(renderer(), start, end, 0.5, 7);
    EXPECT_NE(RenderTransitionFrame(renderer(), start, end, 0.5, 8), first);
    EXPECT_EQ(RenderTransitionFrame(renderer(), start, end, 0.5, 7), first);
}

// Random points, boxes and shapes, and the shreds, whose strips start at random.
INSTANTIATE_TEST_SUITE_P(PatternEffects, RandomPatternEffect,
                         testing::Values(25, 26, 185, 192, 193, 194, 195, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104,
                                         105, 106, 107, 108, 109, 110, 111, 112),
                         test::CodeName);

bool ShowsEnd(const QImage& frame, const QImage& end, int x, int y) {
    return frame.pixel(x, y) == end.pixel(x, y);
}

// The effects look as named; each renders at a size of its own, so a reveal order kept
// from an earlier size would show here.
TEST(PatternEffects, CentreWipesGrowFromTheCentreOrOntoIt) {
    const QImage start = TransitionStart(200, 100);
    const QImage end = TransitionEnd(200, 100);
    const QImage growing = RenderTransitionFrame(PatternEffectFor(117), start, end, 0.3);
    EXPECT_TRUE(ShowsEnd(growing, end, 100, 50));
    EXPECT_FALSE(ShowsEnd(growing, end, 2, 2));
    const QImage shrinking = RenderTransitionFrame(PatternEffectFor(118), start, end, 0.3);
    EXPECT_FALSE(ShowsEnd(shrinking, end, 100, 50));
    EXPECT_TRUE(ShowsEnd(shrinking, end, 2, 2));
    const QImage inAndOut = RenderTransitionFrame(PatternEffectFor(183), start, end, 0.3);
    EXPECT_TRUE(ShowsEnd(inAndOut, end, 100, 50));
    EXPECT_TRUE(ShowsEnd(inAndOut, end, 198, 98));
    EXPECT_FALSE(ShowsEnd(inAndOut, end, 150, 50));
}

TEST(PatternEffects, SweepClockwiseTurnsFromTwelveOClock) {
    const QImage start = TransitionStart(120, 120);
    const QImage end = TransitionEnd(120, 120);
    const QImage clockwise = RenderTransitionFrame(PatternEffectFor(139), start, end, 0.25);
    EXPECT_TRUE(ShowsEnd(clockwise, end, 90, 20));
    EXPECT_FALSE(ShowsEnd(clockwise, end, 30, 20));
    const QImage counter = RenderTransitionFrame(PatternEffectFor(140), start, end, 0.25);
    EXPECT_FALSE(ShowsEnd(counter, end, 90, 20));
    EXPECT_TRUE(ShowsEnd(counter, end, 30, 20));
}

TEST(PatternEffects, HorizontalBlindsAtHalfWay) {
    const QImage start = TransitionStart(128, 96);
    const QImage end = TransitionEnd(128, 96);
    const QImage blinds = RenderTransitionFrame(PatternEffectFor(159), start, end, 0.5);
    EXPECT_NEAR(EndPictureShare(blinds, end), 0.5, 0.1);
    EXPECT_TRUE(ShowsEnd(blinds, end, 10, 0));
}

TEST(PatternEffects, RandomBoxesCoverAboutTheProgress) {
    const QImage start = TransitionStart(400, 300);
    const QImage end = TransitionEnd(400, 300);
    const QImage frame = RenderTransitionFrame(PatternEffectFor(26), start, end, 0.5);
    EXPECT_NEAR(EndPictureShare(frame, end), 0.5, 0.15);
}

// Pictures beyond a million pixels get a coarser reveal order; the frames stay made of
// whole pictures' pixels and still reveal monotonically.
TEST(PatternEffects, LargePicturesStayExact) {
    const QImage start = TransitionStart(1500, 800);
    const QImage end = TransitionEnd(1500, 800);
    double previousShare = 0.0;
    for (const double progress : {0.2, 0.5, 0.8}) {
        const QImage frame = RenderTransitionFrame(PatternEffectFor(203), start, end, progress);
        ASSERT_TRUE(test::OnlyStartOrEnd(frame, start, end));
        const double share = EndPictureShare(frame, end);
        EXPECT_GT(share, previousShare);
        previousShare = share;
    }
    EXPECT_LT(previousShare, 1.0);
}

}  // namespace
}  // namespace orvia
