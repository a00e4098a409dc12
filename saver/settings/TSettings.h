#pragma once

#include "common/ColorNames.h"
#include "saver/library/FormatSettings.h"

#include <QString>

namespace orvia {

// The process-wide settings record. Every field carries the registry value of the
// same name under "SOFTWARE\Dovrel\Orvia"; the initial values are the defaults that
// do not depend on the machine (SettingsTable.h supplies the others and says how each
// value is read and written).
struct TSettings {
    QString OrviaDirectory;  // program folder; written by the tray launcher only
    QString DataPath;
    QString LastSiteVisit;   // day number of the last update reminder, empty until the next check
    QString FalseExtension = QStringLiteral(".zmt");
    QString CDRomDrive;      // replaces the "%" at the start of stored file paths
    TColor BackgroundColour = 0x000000;   // clBlack
    TColor BackgroundColour2 = 0x404040;  // dark grey, 4210752
    bool AlternativeSSLoad = true;
    bool JPEGThumbnails = true;
    int DiskCacheMaxCount = 500;
    int ThumbnailHeight = 84;
    int ThumbnailWidth = 92;
    int ThumbnailTextWidth = 0;
    int FilenameTextWidth = 0;
    int ImageDisplayWidth = -1;
    int ImageDisplayHeight = -1;
    int Sensitivity = 5;  // pixels of mouse movement tolerated during a run
    bool OnlyEscCanCancelSS = false;
    QString Version;      // as stored: "Orvia " and the product version of the last save
    int Mode = 3;         // 3 = folder source, 4 = favorites list
    QString LastDir;
    bool SubFolders = false;
    bool AskedAboutDSNP = false;
    QString DSNPOutputPath;
    QString DSNPEXEPath;
    bool NoCacheSortAscending = false;
    QString NoCacheSortColumn;
    int SSMultiHorz = 4;
    int SSMultiVert = 3;
    int SlideshowDirection = 2;  // 0 forward, 1 backward, 2 random
    // ImageFormat, SoundFormat, TextFormat, OfficeFormat, VideoFormat and the five kind switches.
    FormatSettings formats;
    int SlideshowDelay = 2;      // position of the delay slider, 0..20
    bool VideoShrink = true;
    bool VideoStretch = false;
    bool ImageShrink = true;
    bool ImageStretch = false;
    bool SSToolButton = false;
    bool RandomWallpaper = false;
    int WallpaperStyle = 1;      // 0 tile, 1 center, 2 stretch
    bool ThumbnailButtons = true;
    int FileDisplayMode = 3;
    bool ThumbQualityHigh = true;
    bool ThreadedThumbnailing = true;
    int SSTopTextDisplayText = 0;
    int SSTopTextFontSize = 11;
    TColor SSTopTextFontColor = 0x0000FF;  // red
    bool SSTopTextFontBold = true;
    QString SSTopTextFontName;
    int SSBottomTextDisplayText = 0;
    int SSBottomTextFontSize = 11;
    TColor SSBottomTextFontColor = 0x0000FF;
    bool SSBottomTextFontBold = true;
    QString SSBottomTextFontName;
    bool Headers = true;
    bool EvenShowUnavailableThumbs = true;
    bool UseMouseWheel = true;
    bool ShowPreview = true;
    int ImageZoomQuality = 1;    // 0 lowest, 1 normal, 2 highest
    bool MultiShowShadow = true;
    bool ShowPositionInMultiShow = false;
    bool HideFileExt = false;
    bool BeepOnTask = true;
    bool AutoAdjustOrientation = true;
    bool BGMusicEnabled = false;
    bool BGMusicRandom = false;
    bool ShowHiddenFiles = false;
    bool RightClickDebug = false;
    bool ShowTHBFiles = false;
    int LaunchBigMMSize = 20;    // megabytes, 0 = no limit
    bool OrviaMax = false;
    // Configuration window geometry; 0 until stored, when the window keeps its own size
    // and position (it applies the stored geometry only when OrviaHeight is above 0).
    int OrviaHeight = 0;
    int OrviaWidth = 0;
    int OrviaTop = 0;
    int OrviaLeft = 0;
    int OrviaSourceWidth = 0;
    int TransDuration = 1500;    // milliseconds
    QString TransSelection;
    bool TransEnabled = true;
    // One character per display mode (full screen, multishow, photo pile, memory wall):
    // "1" enables it.
    QString SlideshowMode = QStringLiteral("1111");
    QString MultiShowBGFile;
    int FilePosition = -1;
    QString DefaultAddPixFolder;
    QString OpenImageFolder;
    int MemoryWallTransDuration = 3000;
    QString MemoryWallBGFile;
    int MemoryWallImageSize = 80;
    int MemoryWallMaxBAndW = 5;
    bool MuteSystemDuringSS = false;
    QString PileOfPixBGFile;
    int MaximumPileOfPix = 100;
    int PileOfPixMaxRotate = 30;
    int PileOfPixImageSize = 40;
    int PileOfPixMaxBAndW = 15;
    int OpenDlgHeight = 400;
    int DefaultVideoZoom = 100;  // percent
    // The maker's home page, opened by the update reminder.
    QString MakerWebSite = QStringLiteral("https://www.dovrel.com/");
    QString PluginWebPage = QStringLiteral("https://www.dovrel.com/plugins/");  // the image-formats plug-in
};

}  // namespace orvia
