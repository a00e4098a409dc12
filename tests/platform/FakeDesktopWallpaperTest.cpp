#include "platform/FakeDesktopWallpaper.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(FakeDesktopWallpaper, RecordsEveryRequestAndAnswersAsToldTo) {
    FakeDesktopWallpaper desktop(DesktopKind::KdePlasma);
    EXPECT_EQ(desktop.desktop(), DesktopKind::KdePlasma);

    EXPECT_TRUE(desktop.apply("/a.bmp", WallpaperPlacement::Tile).applied);
    desktop.refuseWith("locked");
    const WallpaperResult refused = desktop.apply("/b.bmp", WallpaperPlacement::Stretch);
    EXPECT_FALSE(refused.applied);
    EXPECT_EQ(refused.message, "locked");
    desktop.refuseWith({});
    EXPECT_TRUE(desktop.apply("/c.bmp", WallpaperPlacement::Center).applied);

    ASSERT_EQ(desktop.requests().size(), 3);
    EXPECT_EQ(desktop.requests()[1].file, "/b.bmp");
    EXPECT_EQ(desktop.requests()[1].placement, WallpaperPlacement::Stretch);
}

TEST(FakeDesktopWallpaper, WithoutAKnownDesktopNothingIsApplied) {
    FakeDesktopWallpaper none(DesktopKind::None);
    EXPECT_FALSE(none.apply("/a.bmp", WallpaperPlacement::Center).applied);
    EXPECT_EQ(none.requests().size(), 1);
}

}  // namespace
}  // namespace orvia
