#include "saver/run/DesktopPlacement.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(DesktopPlacement, OneMonitorMaximises) {
    const DesktopPlacement placement = PositionOnDesktop({QRect(0, 0, 1920, 1080)}, 0, true, 1080);
    EXPECT_TRUE(placement.maximise);
    EXPECT_FALSE(placement.viewRect);
}

TEST(DesktopPlacement, SeveralMonitorsSpanTheDesktopAndFullScreenDisplayKeepsToThePrimary) {
    const QList<QRect> screens{QRect(-1280, 0, 1280, 1024), QRect(0, 0, 1920, 1080)};
    const DesktopPlacement run = PositionOnDesktop(screens, 1, true, 1080);
    EXPECT_FALSE(run.maximise);
    EXPECT_EQ(run.window, QRect(-1280, 0, 3200, 1080));
    ASSERT_TRUE(run.viewRect);
    EXPECT_EQ(*run.viewRect, QRect(1280, 0, 1920, 1080));

    const DesktopPlacement spanning = PositionOnDesktop(screens, 1, false, 1080);
    EXPECT_EQ(spanning.window, QRect(-1280, 0, 3200, 1080));
    EXPECT_FALSE(spanning.viewRect) << "the view fills the window";
}

}  // namespace
}  // namespace orvia
