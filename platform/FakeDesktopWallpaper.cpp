#include "platform/FakeDesktopWallpaper.h"

namespace orvia {

WallpaperResult FakeDesktopWallpaper::apply(const QByteArray& file, WallpaperPlacement placement) {
    requests_.append({file, placement});
    if (desktop_ == DesktopKind::None) {
        return {false, QStringLiteral("no known desktop")};
    }
    if (!refusal_.isEmpty()) {
        return {false, refusal_};
    }
    return {true, {}};
}

}  // namespace orvia
