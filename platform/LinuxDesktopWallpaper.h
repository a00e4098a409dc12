#pragma once

#include "platform/DesktopCommandRunner.h"
#include "platform/DesktopWallpaper.h"

#include <memory>

namespace orvia {

// The wallpaper of the Linux desktops that keep it in settings a program can change:
// GNOME and the desktops built on it, Cinnamon and MATE through gsettings, KDE Plasma
// through its shell's scripting call, Xfce through xfconf-query. The picture is set for
// every monitor and workspace the desktop has.
class LinuxDesktopWallpaper final : public DesktopWallpaper {
public:
    LinuxDesktopWallpaper(DesktopKind desktop, std::unique_ptr<DesktopCommandRunner> commands);

    DesktopKind desktop() const override { return desktop_; }
    WallpaperResult apply(const QByteArray& file, WallpaperPlacement placement) override;

private:
    DesktopKind desktop_;
    std::unique_ptr<DesktopCommandRunner> commands_;
};

}  // namespace orvia
