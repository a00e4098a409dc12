#include "saver/media/VideoLayout.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace orvia {
namespace {

struct LayoutCase {
    const char* name;
    VideoLayoutInput input;
    QRect expectedRect;
    int expectedZoom;
};

void PrintTo(const LayoutCase& layoutCase, std::ostream* out) {
    *out << layoutCase.name;
}

VideoLayoutInput video(QSize panel, QSize videoSize) {
    VideoLayoutInput input;
    input.panel = panel;
    input.video = videoSize;
    input.screen = QSize(1920, 1080);
    return input;
}

VideoLayoutInput with(VideoLayoutInput input, void (*change)(VideoLayoutInput&)) {
    change(input);
    return input;
}

const QSize kPanel(800, 600);
const QSize kSmall(320, 240);
const QSize kLarge(1600, 900);

class VideoLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(VideoLayoutCases, PlacesTheVideo) {
    const VideoPlacement placement = VideoLayout::place(GetParam().input);
    EXPECT_EQ(placement.rect, GetParam().expectedRect);
    EXPECT_EQ(placement.zoom, GetParam().expectedZoom);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VideoLayoutCases,
    ::testing::Values(
        LayoutCase{"CentredSmallVideo", with(video(kPanel, kSmall), [](VideoLayoutInput& i) { i.center = true; }),
                   QRect(239, 179, 320, 240), 100},
        LayoutCase{"UncentredSmallVideoSitsAtTheBorder", video(kPanel, kSmall), QRect(1, 1, 320, 240), 100},
        LayoutCase{"StretchedByHeight",
                   with(video(kPanel, kSmall),
                        [](VideoLayoutInput& i) {
                            i.center = true;
                            i.stretchToFit = true;
                        }),
                   QRect(1, 1, 797, 598), 249},
        LayoutCase{"StretchUsesTheDefaultZoomNotTheCurrentOne",
                   with(video(kPanel, kSmall),
                        [](VideoLayoutInput& i) {
                            i.zoom = 50;
                            i.stretchToFit = true;
                        }),
                   QRect(1, 1, 797, 598), 249},
        LayoutCase{"LargeVideoShrunkByWidth",
                   with(video(kPanel, kLarge),
                        [](VideoLayoutInput& i) {
                            i.center = true;
                            i.shrinkToFit = true;
                        }),
                   QRect(1, 75, 798, 449), 49},
        LayoutCase{"LargeVideoWithoutShrinkKeepsItsSize",
                   with(video(kPanel, kLarge), [](VideoLayoutInput& i) { i.center = true; }), QRect(1, 1, 1600, 900),
                   100},
        LayoutCase{"ShrinkLeavesASmallVideoAlone",
                   with(video(kPanel, kSmall), [](VideoLayoutInput& i) { i.shrinkToFit = true; }),
                   QRect(1, 1, 320, 240), 100},
        LayoutCase{"ZoomApplies",
                   with(video(kPanel, kSmall),
                        [](VideoLayoutInput& i) {
                            i.zoom = 150;
                            i.center = true;
                        }),
                   QRect(159, 119, 480, 360), 150},
        LayoutCase{"CentreBeyondTheScreenFallsBackToTheBorder",
                   with(video(QSize(4200, 600), kSmall), [](VideoLayoutInput& i) { i.center = true; }),
                   QRect(1, 179, 320, 240), 100},
        LayoutCase{"WiderBorder",
                   with(video(kPanel, kSmall),
                        [](VideoLayoutInput& i) {
                            i.border = 10;
                            i.stretchToFit = true;
                        }),
                   QRect(10, 10, 773, 580), 241},
        LayoutCase{"NoRoomLeavesAnEmptyRectangle",
                   with(video(QSize(2, 2), kSmall), [](VideoLayoutInput& i) { i.center = true; }), QRect(1, 1, 0, 0),
                   100}));

}  // namespace
}  // namespace orvia
