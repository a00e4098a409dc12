#include "platform/DesktopWallpaper.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(WallpaperPlacement, StyleIndexTilesCentresOrStretches) {
    EXPECT_EQ(WallpaperPlacementFromStyle(0), WallpaperPlacement::Tile);
    EXPECT_EQ(WallpaperPlacementFromStyle(1), WallpaperPlacement::Center);
    EXPECT_EQ(WallpaperPlacementFromStyle(2), WallpaperPlacement::Stretch);
    // Any other index, the unused origin style 3 included, stretches.
    EXPECT_EQ(WallpaperPlacementFromStyle(3), WallpaperPlacement::Stretch);
    EXPECT_EQ(WallpaperPlacementFromStyle(-1), WallpaperPlacement::Stretch);
}

struct DesktopValuesCase {
    const char* tileWallpaper;
    const char* wallpaperStyle;
    WallpaperPlacement expected;
};

TEST(WallpaperPlacement, DesktopValuesAsTheStyleTableWritesThem) {
    const DesktopValuesCase rows[] = {
        {"1", "0", WallpaperPlacement::Tile},
        {"0", "0", WallpaperPlacement::Center},
        {"0", "2", WallpaperPlacement::Stretch},
        // The tile flag wins over any style; a missing style centres, as on Windows.
        {"1", "2", WallpaperPlacement::Tile},
        {"0", "", WallpaperPlacement::Center},
        {"", "", WallpaperPlacement::Center},
        {"0", "10", WallpaperPlacement::Stretch},
    };
    for (const DesktopValuesCase& row : rows) {
        EXPECT_EQ(WallpaperPlacementFromDesktopValues(row.tileWallpaper, row.wallpaperStyle), row.expected)
            << "TileWallpaper \"" << row.tileWallpaper << "\" WallpaperStyle \"" << row.wallpaperStyle << '"';
    }
}

}  // namespace
}  // namespace orvia
