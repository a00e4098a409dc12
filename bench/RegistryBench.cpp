// How long a full settings load and a full settings save take through the store.
// Both must stay far below one frame (16 ms): the settings load sits on the path
// from a screen-saver start to the first picture.
#include "platform/RegistryStore.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

namespace {

const char* const kValueNames[] = {
    "OrviaDirectory",
    "DataPath",
    "LastSiteVisit",
    "FalseExtension",
    "CDRomDrive",
    "BackgroundColour",
    "BackgroundColour2",
    "AlternativeSSLoad",
    "JPEGThumbnails",
    "DiskCacheMaxCount",
    "ThumbnailHeight",
    "ThumbnailWidth",
    "ThumbnailTextWidth",
    "FilenameTextWidth",
    "ImageDisplayWidth",
    "ImageDisplayHeight",
    "Sensitivity",
    "OnlyEscCanCancelSS",
    "Version",
    "Mode",
    "LastDir",
    "SubFolders",
    "AskedAboutDSNP",
    "DSNPOutputPath",
    "DSNPEXEPath",
    "NoCacheSortAscending",
    "NoCacheSortColumn",
    "SSMultiHorz",
    "SSMultiVert",
    "SlideshowDirection",
    "ImageFormat",
    "SoundFormat",
    "TextFormat",
    "OfficeFormat",
    "VideoFormat",
    "ImageOn",
    "VideoOn",
    "SoundOn",
    "TextOn",
    "OfficeOn",
    "SlideshowDelay",
    "VideoShrink",
    "VideoStretch",
    "ImageShrink",
    "ImageStretch",
    "SSToolButton",
    "RandomWallpaper",
    "WallpaperStyle",
    "ThumbnailButtons",
    "FileDisplayMode",
    "ThumbQualityHigh",
    "ThreadedThumbnailing",
    "SSTopTextDisplayText",
    "SSTopTextFontSize",
    "SSTopTextFontColor",
    "SSTopTextFontBold",
    "SSTopTextFontName",
    "SSBottomTextDisplayText",
    "SSBottomTextFontSize",
    "SSBottomTextFontColor",
    "SSBottomTextFontBold",
    "SSBottomTextFontName",
    "Headers",
    "EvenShowUnavailableThumbs",
    "UseMouseWheel",
    "ShowPreview",
    "ImageZoomQuality",
    "MultiShowShadow",
    "ShowPositionInMultiShow",
    "HideFileExt",
    "BeepOnTask",
    "AutoAdjustOrientation",
    "BGMusicEnabled",
    "BGMusicRandom",
    "ShowHiddenFiles",
    "RightClickDebug",
    "ShowTHBFiles",
    "LaunchBigMMSize",
    "OrviaMax",
    "OrviaHeight",
    "OrviaWidth",
    "OrviaTop",
    "OrviaLeft",
    "OrviaSourceWidth",
    "TransDuration",
    "TransSelection",
    "TransEnabled",
    "SlideshowMode",
    "MultiShowBGFile",
    "FilePosition",
    "DefaultAddPixFolder",
    "OpenImageFolder",
    "MemoryWallTransDuration",
    "MemoryWallBGFile",
    "MemoryWallImageSize",
    "MemoryWallMaxBAndW",
    "MuteSystemDuringSS",
    "PileOfPixBGFile",
    "MaximumPileOfPix",
    "PileOfPixMaxRotate",
    "PileOfPixImageSize",
    "PileOfPixMaxBAndW",
    "OpenDlgHeight",
    "DefaultVideoZoom",
    "DoReset",
    "Temperamental",
    "Screensaver_Location",
};
const QString kKey = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");

// A typical stored value: short numbers and flags, a few long format lists.
QString sampleValue(int index) {
    return index % 10 == 0 ? QStringLiteral("*.JPG;*.JPEG;*.PNG;*.GIF;*.BMP;*.TIF;*.TIFF;*.WEBP;").repeated(3)
                           : QString::number(index * 7);
}

void saveAll(orvia::RegistryStore& store, int generation) {
    orvia::RegistryStore::Batch batch(store);
    int index = 0;
    for (const char* name : kValueNames) {
        store.writeString(orvia::RegistryRoot::CurrentUser, kKey, QLatin1String(name),
                          sampleValue(index++ + generation));
    }
}

void BM_SettingsSave(benchmark::State& state) {
    QTemporaryDir folder;
    orvia::RegistryStore store(folder.filePath("registry.db"));
    int generation = 0;
    for (auto _ : state) {
        saveAll(store, ++generation);
    }
    state.counters["values"] = double(std::size(kValueNames));
}
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond);

void BM_SettingsLoad(benchmark::State& state) {
    QTemporaryDir folder;
    orvia::RegistryStore store(folder.filePath("registry.db"));
    saveAll(store, 0);
    for (auto _ : state) {
        for (const char* name : kValueNames) {
            benchmark::DoNotOptimize(store.readValue(orvia::RegistryRoot::CurrentUser, kKey, QLatin1String(name)));
        }
    }
    state.counters["values"] = double(std::size(kValueNames));
}
BENCHMARK(BM_SettingsLoad)->Unit(benchmark::kMicrosecond);

// A store opened afresh for each load, as a screen-saver start does.
void BM_SettingsOpenAndLoad(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("registry.db");
    {
        orvia::RegistryStore store(path);
        saveAll(store, 0);
    }
    for (auto _ : state) {
        orvia::RegistryStore store(path);
        for (const char* name : kValueNames) {
            benchmark::DoNotOptimize(store.readValue(orvia::RegistryRoot::CurrentUser, kKey, QLatin1String(name)));
        }
    }
}
BENCHMARK(BM_SettingsOpenAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
