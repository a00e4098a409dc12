#pragma once

#include "platform/DesktopWallpaper.h"

#include <QList>

namespace orvia {

// A desktop for tests: it records every picture it is asked to show and takes it, unless
// it is told to refuse or stands for a session without a known desktop.
class FakeDesktopWallpaper final : public DesktopWallpaper {
public:
    struct Request {
        QByteArray file;
        WallpaperPlacement placement;
    };

    explicit FakeDesktopWallpaper(DesktopKind desktop = DesktopKind::Gnome) : desktop_(desktop) {}

    // Every later request fails with `message`; an empty message takes them again.
    void refuseWith(const QString& message) { refusal_ = message; }
    const QList<Request>& requests() const { return requests_; }

    DesktopKind desktop() const override { return desktop_; }
    WallpaperResult apply(const QByteArray& file, WallpaperPlacement placement) override;

private:
    DesktopKind desktop_;
    QString refusal_;
    QList<Request> requests_;
};

}  // namespace orvia
