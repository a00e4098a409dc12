#include "saver/run/ZoomRules.h"

#include <gtest/gtest.h>
#include <QList>

namespace orvia {
namespace {

QList<int> stepsFrom(int code, bool zoomIn, int count) {
    QList<int> codes;
    for (int i = 0; i < count; ++i) {
        code = NextZoomCode(code, zoomIn);
        codes.append(code);
    }
    return codes;
}

TEST(ZoomRules, StepsInAndOutFromActualSize) {
    EXPECT_EQ(stepsFrom(100, true, 10), (QList<int>{125, 150, 175, 200, 225, 250, 275, 300, 400, 500}));
    EXPECT_EQ(stepsFrom(100, false, 9), (QList<int>{75, 50, 25, 20, 15, 10, 5, 5, 5}))
        << "at 5 a step out does nothing";
}

TEST(ZoomRules, CodesBetweenStepsGoToTheNextStep) {
    const struct {
        int code;
        bool zoomIn;
        int next;
    } table[] = {
        {24, true, 30},    {99, true, 125}, {299, true, 400}, {1, true, 5},  {25, true, 50},    {301, false, 300},
        {280, false, 275}, {26, false, 25}, {6, false, 5},    {3, false, 3}, {400, false, 300}, {1000, true, 1100},
    };
    for (const auto& row : table) {
        EXPECT_EQ(NextZoomCode(row.code, row.zoomIn), row.next) << row.code << (row.zoomIn ? " in" : " out");
    }
}

TEST(ZoomRules, DefaultCodesByKindAndSettings) {
    const struct {
        TMediaKind kind;
        bool imageStretch, imageShrink, videoStretch, videoShrink;
        int code;
    } table[] = {
        {mkImage, true, true, false, false, -5},       {mkImage, true, false, false, true, -4},
        {mkImage, false, true, true, false, -3},       {mkImage, false, false, true, true, -1},
        {mkVideo, false, false, true, true, -5},       {mkVideo, true, true, true, false, -4},
        {mkVideo, true, true, false, true, -3},        {mkVideo, true, true, false, false, -1},
        {mkText, true, true, true, true, -1},          {mkSound, true, true, true, true, -1},
        {mkCommonWindows, true, true, true, true, -1},
    };
    for (const auto& row : table) {
        EXPECT_EQ(
            SetCurrentZoomToDefault(row.kind, row.imageStretch, row.imageShrink, row.videoStretch, row.videoShrink),
            row.code)
            << "kind " << int(row.kind) << " image " << row.imageStretch << row.imageShrink << " video "
            << row.videoStretch << row.videoShrink;
    }
}

TEST(ZoomRules, AScrolledPictureMovesOnlyWhereItOverhangsAndNeverPastItsEdge) {
    const QSize view(100, 80);
    const struct {
        QRect placed;
        QPoint offset;
        QPoint topLeft;
    } cases[] = {
        {{-50, -60, 200, 200}, {10, -5}, {-40, -65}},
        {{-50, -60, 200, 200}, {500, 500}, {0, 0}},
        {{-50, -60, 200, 200}, {-500, -500}, {-100, -120}},
        {{-50, 10, 200, 60}, {20, 20}, {-30, 10}},
        {{10, 10, 80, 60}, {-5, 5}, {10, 10}},
    };
    for (const auto& c : cases) {
        const QRect scrolled = ScrolledPictureRect(c.placed, view, c.offset);
        EXPECT_EQ(scrolled.topLeft(), c.topLeft) << c.offset.x() << "," << c.offset.y();
        EXPECT_EQ(scrolled.size(), c.placed.size());
    }
}

}  // namespace
}  // namespace orvia
