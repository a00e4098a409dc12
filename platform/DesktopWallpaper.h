#pragma once

#include "platform/DesktopKind.h"

#include <QByteArray>
#include <QString>

namespace orvia {

// How the wallpaper picture covers the desktop.
enum class WallpaperPlacement { Tile, Center, Stretch };

// The placement of a wallpaper style index: 0 tile, 1 centre, 2 stretch; any other
// index stretches.
WallpaperPlacement WallpaperPlacementFromStyle(int styleIndex);

// The placement that the "Control Panel\Desktop" values "TileWallpaper" and
// "WallpaperStyle" describe: "TileWallpaper" "1" tiles whatever the style; otherwise
// "WallpaperStyle" "0" (or none, as Windows reads a missing value) centres and any other
// value stretches.
WallpaperPlacement WallpaperPlacementFromDesktopValues(const QString& tileWallpaper, const QString& wallpaperStyle);

struct WallpaperResult {
    bool applied = false;
    QString message;  // why the desktop did not take the picture; empty when it did
};

// The wallpaper of the running desktop. Only the desktop's own picture is changed; the
// program's stored wallpaper values are the caller's. Calls are made on the main thread
// and wait for the desktop's settings programs, each of them ten seconds at most.
class DesktopWallpaper {
public:
    virtual ~DesktopWallpaper() = default;

    // The desktop that was found; None when this session's desktop is not one the
    // service knows, and then apply() changes nothing.
    virtual DesktopKind desktop() const = 0;

    // Shows the picture in `file` on every monitor and workspace of the desktop. The file
    // name is given as the file system holds it (QFile::encodeName of a path), so a name
    // that is not valid UTF-8 reaches the desktop unchanged where the desktop can hold it;
    // a relative name is taken from the current folder.
    virtual WallpaperResult apply(const QByteArray& file, WallpaperPlacement placement) = 0;
};

}  // namespace orvia
