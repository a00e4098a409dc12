#include "saver/run/WallpaperChanger.h"

#include "common/RegistryRoutines.h"
#include "platform/DesktopWallpaper.h"
#include "platform/DialogService.h"
#include "platform/OrviaError.h"
#include "platform/UserFolders.h"
#include "saver/run/RunLog.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace orvia {

namespace {

const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");
const QString kWallpaperFileName = QStringLiteral("OrviaWP.bmp");
const QString kErrorPrefix = QStringLiteral("An error was encountered setting your wallpaper: ");
constexpr int kOriginStyle = 3;

// The wait cursor for as long as the change takes, unless the pointer is to stay hidden.
class BusyPointer {
public:
    explicit BusyPointer(bool pointerHidden) : shown_(!pointerHidden) {
        if (shown_) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
    }
    ~BusyPointer() {
        if (shown_) {
            QGuiApplication::restoreOverrideCursor();
        }
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool shown_;
};

struct DesktopValues {
    QString tileWallpaper;
    QString wallpaperStyle;
};

DesktopValues DesktopValuesOfStyle(int style) {
    switch (style) {
    case 0: return {QStringLiteral("1"), QStringLiteral("0")};
    case 1:
    case kOriginStyle: return {QStringLiteral("0"), QStringLiteral("0")};
    default: return {QStringLiteral("0"), QStringLiteral("2")};
    }
}

}  // namespace

WallpaperChanger::WallpaperChanger(DesktopWallpaper& desktop, WallpaperSources sources, bool& changedThisRun)
    : desktop_(desktop), sources_(std::move(sources)), changedThisRun_(changedThisRun) {}

QString WallpaperChanger::WallpaperFile() {
    return UserFolders::WindowsFolder() + kWallpaperFileName;
}

bool WallpaperChanger::ChangeWallpaper(const QString& file, bool interactive, int style) {
    const BusyPointer busy(sources_.pointerHidden());
    changedThisRun_ = true;
    if (style == kStyleFromSettings) {
        style = sources_.storedStyle();
    }
    if (sources_.rowCount() <= 0) {
        return false;
    }
    try {
        const QString picture = file.isEmpty() ? pickRandomPicture() : file;
        if (picture.isEmpty()) {
            throw OrviaError(QStringLiteral("No valid image file was found"));
        }
        const QString target = WallpaperFile();
        if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).path()) ||
            !sources_.convert(picture, target, sources_.screenSize())) {
            throw OrviaError(QStringLiteral("Error converting file"));
        }
        SetDesktopWallpaper(target, style, 0, 0);
        return true;
    } catch (const OrviaError& error) {
        qCInfo(lcRun) << "wallpaper not set:" << error.message();
        if (interactive) {
            ShowMessage(MessageIcon::Warning, kErrorPrefix + error.message());
        }
        return false;
    }
}

// A pick that fails to read counts as a rejected one.
QString WallpaperChanger::pickRandomPicture() {
    const QString onScreen = sources_.runShownFile();
    for (int pick = 0; pick < kRandomPicks; ++pick) {
        try {
            const WallpaperCandidate candidate = sources_.candidateAt(sources_.random(sources_.rowCount()));
            if (candidate.kind == mkImage && !candidate.file.isEmpty() && candidate.file != onScreen) {
                return candidate.file;
            }
        } catch (const std::exception& error) {
            qCDebug(lcRun) << "wallpaper pick rejected:" << error.what();
        }
    }
    return {};
}

bool WallpaperChanger::SetCurrentWallpaper(int style) {
    QString file = sources_.composedScreenFile();
    if (file.isEmpty() || !QFile::exists(file)) {
        file = sources_.shownFile();
    }
    if (file.isEmpty() || !sources_.imageSupported(file)) {
        return false;
    }
    return ChangeWallpaper(file, true, style);
}

void WallpaperChanger::SetDesktopWallpaper(const QString& file, int style, int originX, int originY) {
    const DesktopValues values = DesktopValuesOfStyle(style);
    const bool atOrigin = style == kOriginStyle;
    WriteRegString(kDesktopKey, QStringLiteral("Wallpaper"), file);
    WriteRegString(kDesktopKey, QStringLiteral("TileWallpaper"), values.tileWallpaper);
    WriteRegString(kDesktopKey, QStringLiteral("WallpaperStyle"), values.wallpaperStyle);
    WriteRegString(kDesktopKey, QStringLiteral("WallpaperOriginX"), QString::number(atOrigin ? originX : 0));
    WriteRegString(kDesktopKey, QStringLiteral("WallpaperOriginY"), QString::number(atOrigin ? originY : 0));
    if (desktop_.desktop() == DesktopKind::None) {
        return;
    }
    const WallpaperResult result = desktop_.apply(
        QFile::encodeName(file), WallpaperPlacementFromDesktopValues(values.tileWallpaper, values.wallpaperStyle));
    if (!result.applied) {
        throw OrviaError(result.message);
    }
}

}  // namespace orvia
