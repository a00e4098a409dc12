#pragma once

#include "saver/library/MediaKind.h"

#include <QSize>
#include <QString>
#include <functional>

namespace orvia {

class DesktopWallpaper;

// A playlist row as the wallpaper changer sees it.
struct WallpaperCandidate {
    QString file;
    TMediaKind kind = mkUnknown;
};

// What the wallpaper changer reads from the program around it. Every member must be set.
struct WallpaperSources {
    std::function<int()> rowCount;
    // The file of the playlist row at `row` (0 .. rowCount() - 1); may raise.
    std::function<WallpaperCandidate(int row)> candidateAt;
    // The file on screen (or in the preview); empty when there is none.
    std::function<QString()> shownFile;
    // The file on screen during a screen saver run, never picked at random; empty otherwise.
    std::function<QString()> runShownFile;
    // The file holding the whole composed screen while a pile or wall run shows one; empty
    // otherwise. Such a screen is made of many pictures, so it is the wallpaper as a whole.
    std::function<QString()> composedScreenFile;
    // Whether the picture services can read `file` at all.
    std::function<bool(const QString& file)> imageSupported;
    // Writes `source` as a bitmap at `target`, reduced to fit `screen`; false on failure.
    std::function<bool(const QString& source, const QString& target, QSize screen)> convert;
    std::function<QSize()> screenSize;
    // A uniform random number in [0, bound).
    std::function<int(int bound)> random;
    // The stored style, for requests made with style -1.
    std::function<int()> storedStyle;
    // Whether the pointer is hidden (a run without toolbar) and must stay so while working.
    std::function<bool()> pointerHidden;
};

// Puts one of the user's pictures on the desktop: written screen-sized as "OrviaWP.bmp" into
// the Windows folder, recorded under "Control Panel\Desktop" and handed to the desktop.
class WallpaperChanger {
public:
    static constexpr int kRandomPicks = 250;
    static constexpr int kStyleFromSettings = -1;

    WallpaperChanger(DesktopWallpaper& desktop, WallpaperSources sources, bool& changedThisRun);

    // An empty `file` picks a picture of the playlist at random; only `interactive` requests
    // show their errors. False when no wallpaper was set.
    bool ChangeWallpaper(const QString& file, bool interactive, int style);
    // The picture on screen (or the composed screen) becomes the wallpaper.
    bool SetCurrentWallpaper(int style);
    // Writes the desktop values and hands the file to the desktop; raises OrviaError when
    // either fails. A session without a known desktop keeps only the values.
    void SetDesktopWallpaper(const QString& file, int style, int originX, int originY);

    // Where the wallpaper bitmap is written.
    static QString WallpaperFile();

private:
    QString pickRandomPicture();

    DesktopWallpaper& desktop_;
    WallpaperSources sources_;
    bool& changedThisRun_;
};

}  // namespace orvia
