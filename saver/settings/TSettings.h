#pragma once

#include "common/ColorNames.h"
#include "saver/settings/FormatSettings.h"

#include <QString>

namespace orvia {

// The process-wide settings record. Every field carries the registry value of the
// same name under "SOFTWARE\Dovrel\Orvia". A new record holds the defaults of the
// settings table (SettingsTable.h), which also says how each value is read and written.
struct TSettings {
    TSettings();

    QString OrviaDirectory;  // program folder; written by the tray launcher only
    QString DataPath;
    QString LastSiteVisit;  // day number of the last update reminder, empty until the next check
    QString FalseExtension;
    QString CDRomDrive;  // replaces the "%" at the start of stored file paths
    TColor BackgroundColour;
    TColor BackgroundColour2;
    bool AlternativeSSLoad;
    bool JPEGThumbnails;
    int DiskCacheMaxCount;
    int ThumbnailHeight;
    int ThumbnailWidth;
    int ThumbnailTextWidth;
    int FilenameTextWidth;
    int ImageDisplayWidth;
    int ImageDisplayHeight;
    int Sensitivity;  // pixels of mouse movement tolerated during a run
    bool OnlyEscCanCancelSS;
    QString Version;  // as stored: "Orvia " and the product version of the last save
    int Mode;         // 3 = folder source, 4 = favorites list
    QString LastDir;
    bool SubFolders;
    bool AskedAboutDSNP;
    QString DSNPOutputPath;
    QString DSNPEXEPath;
    bool NoCacheSortAscending;
    QString NoCacheSortColumn;
    int SSMultiHorz;
    int SSMultiVert;
    int SlideshowDirection;  // 0 forward, 1 backward, 2 random
    // ImageFormat, SoundFormat, TextFormat, OfficeFormat, VideoFormat and the five kind switches.
    FormatSettings formats;
    int SlideshowDelay;  // position of the delay slider, 0..20
    bool VideoShrink;
    bool VideoStretch;
    bool ImageShrink;
    bool ImageStretch;
    bool SSToolButton;
    bool RandomWallpaper;
    int WallpaperStyle;  // 0 tile, 1 center, 2 stretch
    bool ThumbnailButtons;
    int FileDisplayMode;
    bool ThumbQualityHigh;
    bool ThreadedThumbnailing;
    int SSTopTextDisplayText;
    int SSTopTextFontSize;
    TColor SSTopTextFontColor;
    bool SSTopTextFontBold;
    QString SSTopTextFontName;
    int SSBottomTextDisplayText;
    int SSBottomTextFontSize;
    TColor SSBottomTextFontColor;
    bool SSBottomTextFontBold;
    QString SSBottomTextFontName;
    bool Headers;
    bool EvenShowUnavailableThumbs;
    bool UseMouseWheel;
    bool ShowPreview;
    int ImageZoomQuality;  // 0 lowest, 1 normal, 2 highest
    bool MultiShowShadow;
    bool ShowPositionInMultiShow;
    bool HideFileExt;
    bool BeepOnTask;
    bool AutoAdjustOrientation;
    bool BGMusicEnabled;
    bool BGMusicRandom;
    bool ShowHiddenFiles;
    bool RightClickDebug;
    bool ShowTHBFiles;
    int LaunchBigMMSize;  // megabytes, 0 = no limit
    bool OrviaMax;
    // Configuration window geometry; 0 until stored, when the window keeps its own size
    // and position (it applies the stored geometry only when OrviaHeight is above 0).
    int OrviaHeight;
    int OrviaWidth;
    int OrviaTop;
    int OrviaLeft;
    int OrviaSourceWidth;
    int TransDuration;  // milliseconds
    QString TransSelection;
    bool TransEnabled;
    // One character per display mode (full screen, multishow, photo pile, memory wall):
    // "1" enables it.
    QString SlideshowMode;
    QString MultiShowBGFile;
    int FilePosition;
    QString DefaultAddPixFolder;
    QString OpenImageFolder;  // folder of the last picture chosen in the picture-open dialog; empty until then
    int MemoryWallTransDuration;
    QString MemoryWallBGFile;
    int MemoryWallImageSize;
    int MemoryWallMaxBAndW;
    bool MuteSystemDuringSS;
    QString PileOfPixBGFile;
    int MaximumPileOfPix;
    int PileOfPixMaxRotate;
    int PileOfPixImageSize;
    int PileOfPixMaxBAndW;
    int OpenDlgHeight;
    int DefaultVideoZoom;  // percent
    // The maker's home page, opened by the update reminder.
    QString MakerWebSite;
    QString PluginWebPage;  // the image-formats plug-in
};

}  // namespace orvia
