#include "saver/run/transitions/GeometricEffects.h"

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

const QSet<int> kGeometricGroups{0, 1, 2, 3, 4, 5, 10, 11, 12, 13};
const QSet<int> kUnusedFades{2, 3};
// The build-ups of group "Other", whose strips fly in.
const QSet<int> kBuildUps{57, 58, 59, 60};
// Groups whose effects only ever add end picture pixels: the wipes of every kind (the
// others move, scale or blend the pictures).
const QSet<int> kRevealingGroups{2, 3, 4, 5};
const QSet<int> kSpeckledWipes{147, 148, 149, 150};

bool IsGeometricCode(const TransitionCatalogue::Entry& entry) {
    return kGeometricGroups.contains(entry.group) || kUnusedFades.contains(entry.code) ||
           kBuildUps.contains(entry.code);
}

std::vector<int> GeometricCodes() {
    return test::CodesWhere(IsGeometricCode);
}

bool HasUnwrittenPixel(const QImage& frame) {
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.pixel(x, y) == QColor(Qt::magenta).rgb()) {
                return true;
            }
        }
    }
    return false;
}

TEST(GeometricEffects, TheLookupServesExactlyTheGeometricCodes) {
    EXPECT_EQ(GeometricCodes().size(), 123u);
    for (const auto* entry = TransitionCatalogue::begin(); entry != TransitionCatalogue::end(); ++entry) {
        EXPECT_EQ(GeometricEffectFor(entry->code) != nullptr, IsGeometricCode(*entry)) << entry->code;
    }
    EXPECT_EQ(GeometricEffectFor(0), nullptr);
    EXPECT_EQ(GeometricEffectFor(225), nullptr);
}

std::vector<int> WipeCodes() {
    std::vector<int> codes;
    for (const int code : GeometricCodes()) {
        if (kRevealingGroups.contains(TransitionCatalogue::Find(code)->group)) {
            codes.push_back(code);
        }
    }
    return codes;
}

class EveryGeometricEffect : public testing::TestWithParam<int> {
protected:
    TransitionRenderer renderer() const { return GeometricEffectFor(GetParam()); }
};

TEST_P(EveryGeometricEffect, StartsAndEndsOnThePicturesExactly) {
    test::ExpectExactEndpoints(renderer(), {QSize(160, 120), QSize(97, 61), QSize(3, 2)});
}

TEST_P(EveryGeometricEffect, DrawsEveryPixelOfTheFramesBetween) {
    for (const QSize size : {QSize(160, 120), QSize(97, 61)}) {
        const QImage start = TransitionStart(size.width(), size.height());
        const QImage end = TransitionEnd(size.width(), size.height());
        for (const double progress : {0.01, 0.3, 0.5, 0.77, 0.99}) {
            EXPECT_FALSE(HasUnwrittenPixel(RenderTransitionFrame(renderer(), start, end, progress)))
                << size.width() << " at " << progress;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GeometricEffects, EveryGeometricEffect, testing::ValuesIn(GeometricCodes()), test::CodeName);

class EveryWipe : public EveryGeometricEffect {};

TEST_P(EveryWipe, RevealsTheEndPictureWithoutTakingItBack) {
    test::ExpectGrowingReveal(renderer(), false);
}

INSTANTIATE_TEST_SUITE_P(GeometricEffects, EveryWipe, testing::ValuesIn(WipeCodes()), test::CodeName);

TEST(GeometricEffects, SpeckledWipesFollowTheSeed) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    for (const int code : kSpeckledWipes) {
        const TransitionRenderer renderer = GeometricEffectFor(code);
        const QImage frame = RenderTransitionFrame(renderer, start, end, 0.5, 7);
        EXPECT_EQ(RenderTransitionFrame(renderer, start, end, 0.5, 7), frame) << code;
        EXPECT_NE(RenderTransitionFrame(renderer, start, end, 0.5, 8), frame) << code;
    }
}

TEST(GeometricEffects, WipeLeftToRightShowsTheEndPictureLeftOfTheEdge) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    const QImage frame = RenderTransitionFrame(GeometricEffectFor(5), start, end, 0.5);
    EXPECT_EQ(frame.copy(0, 0, 80, 120), end.copy(0, 0, 80, 120));
    EXPECT_EQ(frame.copy(80, 0, 80, 120), start.copy(80, 0, 80, 120));
}

TEST(GeometricEffects, SoftWipeBlendsABandAtItsEdge) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    const QImage frame = RenderTransitionFrame(GeometricEffectFor(6), start, end, 0.5);
    EXPECT_EQ(frame.pixel(10, 50), end.pixel(10, 50));
    EXPECT_EQ(frame.pixel(150, 50), start.pixel(150, 50));
    int blended = 0;
    for (int x = 0; x < frame.width(); ++x) {
        blended += frame.pixel(x, 50) != start.pixel(x, 50) && frame.pixel(x, 50) != end.pixel(x, 50) ? 1 : 0;
    }
    EXPECT_GT(blended, 30) << "a quarter of the width";
    EXPECT_LT(blended, 45);
}

TEST(GeometricEffects, CrossFadeMixesThePicturesEvenlyHalfway) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    const QImage frame = RenderTransitionFrame(GeometricEffectFor(1), start, end, 0.5);
    for (const QPoint point : {QPoint(0, 0), QPoint(33, 71), QPoint(159, 119)}) {
        const QRgb a = start.pixel(point);
        const QRgb b = end.pixel(point);
        const QRgb mixed = frame.pixel(point);
        EXPECT_EQ(qRed(mixed), (qRed(a) + qRed(b)) / 2);
        EXPECT_EQ(qGreen(mixed), (qGreen(a) + qGreen(b)) / 2);
        EXPECT_EQ(qBlue(mixed), (qBlue(a) + qBlue(b)) / 2);
        EXPECT_EQ(qAlpha(mixed), 255);
    }
}

TEST(GeometricEffects, SlideInFromLeftBringsTheEndPictureInFromTheLeftSide) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    for (const int code : {65, 215}) {
        const QImage frame = RenderTransitionFrame(GeometricEffectFor(code), start, end, 0.25);
        EXPECT_EQ(frame.copy(0, 0, 40, 120), end.copy(120, 0, 40, 120)) << code;
        EXPECT_EQ(frame.copy(40, 0, 120, 120), start.copy(40, 0, 120, 120)) << code;
    }
}

TEST(GeometricEffects, PushMovesBothPictures) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    const QImage frame = RenderTransitionFrame(GeometricEffectFor(17), start, end, 0.25);
    EXPECT_EQ(frame.copy(0, 0, 40, 120), end.copy(120, 0, 40, 120));
    EXPECT_EQ(frame.copy(40, 0, 120, 120), start.copy(0, 0, 120, 120));
}

// Seven strips of 18 columns: halfway, three lie against the left side and the fourth is
// halfway through its flight from beyond the right side.
TEST(GeometricEffects, BuildUpFromLeftLaysStripsThatFlyInFromTheRight) {
    const QImage start = TransitionStart(126, 96);
    const QImage end = TransitionEnd(126, 96);
    const QImage frame = RenderTransitionFrame(GeometricEffectFor(57), start, end, 0.5);
    EXPECT_EQ(frame.copy(0, 0, 54, 96), end.copy(0, 0, 54, 96));
    EXPECT_EQ(frame.copy(54, 0, 36, 96), start.copy(54, 0, 36, 96));
    EXPECT_EQ(frame.copy(90, 0, 18, 96), end.copy(54, 0, 18, 96));
    EXPECT_EQ(frame.copy(108, 0, 18, 96), start.copy(108, 0, 18, 96));
}

TEST(GeometricEffects, ShrinkToTopLeftScalesTheStartPictureIntoTheCorner) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    const QImage frame = RenderTransitionFrame(GeometricEffectFor(69), start, end, 0.5);
    EXPECT_EQ(frame.pixel(10, 20), start.pixel(20, 40));
    EXPECT_EQ(frame.pixel(79, 59), start.pixel(158, 118));
    EXPECT_EQ(frame.copy(80, 0, 80, 120), end.copy(80, 0, 80, 120));
    EXPECT_EQ(frame.copy(0, 60, 160, 60), end.copy(0, 60, 160, 60));
}

TEST(GeometricEffects, ExpandOutFromCenterGrowsTheWholeEndPictureInTheMiddle) {
    const QImage start = TransitionStart();
    const QImage end = TransitionEnd();
    const QImage frame = RenderTransitionFrame(GeometricEffectFor(29), start, end, 0.5);
    EXPECT_EQ(frame.pixel(40, 30), end.pixel(0, 0));
    EXPECT_EQ(frame.pixel(119, 89), end.pixel(158, 118));
    EXPECT_EQ(frame.pixel(39, 30), start.pixel(39, 30));
    EXPECT_EQ(frame.pixel(120, 89), start.pixel(120, 89));
}

}  // namespace
}  // namespace orvia
