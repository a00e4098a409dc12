#include "platform/DesktopWallpaper.h"

namespace orvia {

WallpaperPlacement WallpaperPlacementFromStyle(int styleIndex) {
    switch (styleIndex) {
    case 0: return WallpaperPlacement::Tile;
    case 1: return WallpaperPlacement::Center;
    default: return WallpaperPlacement::Stretch;
    }
}

WallpaperPlacement WallpaperPlacementFromDesktopValues(const QString& tileWallpaper, const QString& wallpaperStyle) {
    if (tileWallpaper.trimmed() == QLatin1String("1")) {
        return WallpaperPlacement::Tile;
    }
    const QString style = wallpaperStyle.trimmed();
    return style.isEmpty() || style == QLatin1String("0") ? WallpaperPlacement::Center : WallpaperPlacement::Stretch;
}

}  // namespace orvia
