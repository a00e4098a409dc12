#include "saver/settings/SettingsStore.h"

#include "platform/AutostartEntry.h"
#include "tests/saver/settings/SettingsTestSupport.h"

#include <QDir>
#include <QMap>
#include <stdexcept>

namespace orvia::test {
namespace {

class SettingsStoreTest : public SettingsTestBase {
protected:
    TSettings load() {
        TSettings settings;
        SettingsStore(store, environment).load(settings);
        return settings;
    }
    // Every value a save writes, by name.
    QMap<QString, QString> mainKeyTexts() const {
        QMap<QString, QString> texts;
        for (const QString& name : store.valueNames(RegistryRoot::CurrentUser, kSettingsKey)) {
            texts.insert(name, storedText(name));
        }
        return texts;
    }
};

TEST_F(SettingsStoreTest, FirstRunSavesExactlyTheDefaultsInTheirEncodings) {
    const QString texture = programFolder + "Wallpaper/Yellow Shaded Stripes.jpg";
    writeFile(texture, "jpeg");

    const TSettings settings = load();
    ASSERT_TRUE(SettingsStore(store, environment).save(settings));

    const QMap<QString, QString> expected{
        {"DataPath", environment.dataFolder},
        {"LastSiteVisit", "46000"},
        {"FalseExtension", ".zmt"},
        {"CDRomDrive", ""},
        {"BackgroundColour", "clBlack"},
        {"BackgroundColour2", "$00404040"},
        {"JPEGThumbnails", "-1"},
        {"DiskCacheMaxCount", "500"},
        {"ThumbnailHeight", "84"},
        {"ThumbnailWidth", "92"},
        {"ThumbnailTextWidth", "0"},
        {"FilenameTextWidth", "0"},
        {"ImageDisplayWidth", "-1"},
        {"ImageDisplayHeight", "-1"},
        {"Sensitivity", "5"},
        {"OnlyEscCanCancelSS", "0"},
        {"Version", "Orvia 5.2"},
        {"Mode", "3"},
        {"LastDir", "/home/user/Pictures"},
        {"SubFolders", "0"},
        {"NoCacheSortAscending", "0"},
        {"NoCacheSortColumn", ""},
        {"SSMultiHorz", "4"},
        {"SSMultiVert", "3"},
        {"SlideshowDirection", "2"},
        {"ImageFormat", "*.jpg;*.png;"},
        {"SoundFormat", "*.mp3;"},
        {"TextFormat", "*.txt;"},
        {"OfficeFormat", "*.pdf;"},
        {"VideoFormat", "*.mp4;"},
        {"ImageOn", "-1"},
        {"VideoOn", "-1"},
        {"SoundOn", "0"},
        {"TextOn", "0"},
        {"OfficeOn", "0"},
        {"SlideshowDelay", "2"},
        {"VideoShrink", "-1"},
        {"VideoStretch", "0"},
        {"ImageShrink", "-1"},
        {"ImageStretch", "0"},
        {"SSToolButton", "0"},
        {"RandomWallpaper", "0"},
        {"WallpaperStyle", "1"},
        {"ThumbnailButtons", "-1"},
        {"FileDisplayMode", "3"},
        {"ThumbQualityHigh", "-1"},
        {"ThreadedThumbnailing", "-1"},
        {"SSTopTextDisplayText", "0"},
        {"SSTopTextFontSize", "11"},
        {"SSTopTextFontColor", "clRed"},
        {"SSTopTextFontBold", "-1"},
        {"SSTopTextFontName", "Sans"},
        {"SSBottomTextDisplayText", "0"},
        {"SSBottomTextFontSize", "11"},
        {"SSBottomTextFontColor", "clRed"},
        {"SSBottomTextFontBold", "-1"},
        {"SSBottomTextFontName", "Sans"},
        {"Headers", "-1"},
        {"EvenShowUnavailableThumbs", "-1"},
        {"UseMouseWheel", "-1"},
        {"ShowPreview", "-1"},
        {"ImageZoomQuality", "1"},
        {"MultiShowShadow", "-1"},
        {"ShowPositionInMultiShow", "0"},
        {"HideFileExt", "0"},
        {"BeepOnTask", "-1"},
        {"AutoAdjustOrientation", "-1"},
        {"BGMusicEnabled", "0"},
        {"BGMusicRandom", "0"},
        {"ShowHiddenFiles", "0"},
        {"ShowTHBFiles", "0"},
        {"LaunchBigMMSize", "20"},
        {"OrviaMax", "0"},
        {"OrviaHeight", "0"},
        {"OrviaWidth", "0"},
        {"OrviaTop", "0"},
        {"OrviaLeft", "0"},
        {"OrviaSourceWidth", "0"},
        {"TransDuration", "1500"},
        {"TransSelection", ""},
        {"TransEnabled", "-1"},
        {"SlideshowMode", "1111"},
        {"MultiShowBGFile", ""},
        {"FilePosition", "-1"},
        {"DefaultAddPixFolder", ""},
        {"MemoryWallTransDuration", "3000"},
        {"MemoryWallBGFile", texture},
        {"MemoryWallImageSize", "80"},
        {"MemoryWallMaxBAndW", "5"},
        {"MuteSystemDuringSS", "0"},
        {"PileOfPixBGFile", ""},
        {"MaximumPileOfPix", "100"},
        {"PileOfPixMaxRotate", "30"},
        {"PileOfPixImageSize", "40"},
        {"PileOfPixMaxBAndW", "15"},
        {"OpenDlgHeight", "400"},
        {"DefaultVideoZoom", "100"},
        {"DoReset", "0"},
        {"Temperamental", "0"},
        {"Screensaver_Location", environment.programFile},
    };
    EXPECT_EQ(mainKeyTexts(), expected);
    EXPECT_EQ(storedText("OrviaScreenSaver_Path", kMakerCommonKey), programFolder);
    EXPECT_TRUE(store.keyExists(RegistryRoot::ClassesRoot, "OrviaBookmark"));
    EXPECT_EQ(settings.OrviaDirectory, programFolder);
    EXPECT_TRUE(settings.AlternativeSSLoad);
    EXPECT_EQ(settings.MakerWebSite, "https://www.dovrel.com/");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SettingsStoreTest, SavedValuesReadBackAsWritten) {
    TSettings written = load();
    written.BackgroundColour = 0x123456;
    written.BackgroundColour2 = 0x800000;
    written.SSTopTextFontColor = 0x00FF00;
    written.OnlyEscCanCancelSS = true;
    written.ImageShrink = false;
    written.formats.SoundOn = true;
    written.formats.VideoFormat = "";
    written.Sensitivity = 17;
    written.FilePosition = 42;
    written.LastDir = "/home/user/Bilder/Ürlaub";
    written.SlideshowMode = "0101";
    written.OrviaHeight = 700;
    written.OrviaWidth = 900;
    written.OrviaTop = 33;
    written.OrviaLeft = 44;
    written.OrviaSourceWidth = 300;
    written.NoCacheSortAscending = true;
    written.NoCacheSortColumn = "FileName";
    ASSERT_TRUE(SettingsStore(store, environment).save(written));

    const TSettings read = load();
    for (const SettingRow& row : SettingsTable()) {
        EXPECT_EQ(SavedSettingText(row, read, environment), SavedSettingText(row, written, environment)) << row.name;
    }
    EXPECT_EQ(storedText("BackgroundColour"), "$00123456");
    EXPECT_EQ(storedText("BackgroundColour2"), "clNavy");
    EXPECT_EQ(storedText("OnlyEscCanCancelSS"), "-1");
}

TEST_F(SettingsStoreTest, OnlyTheFormatListsDependOnTheStoredVersion) {
    struct Case {
        QString version;
        QString expectedImageFormat;
    };
    for (const Case& c : {Case{"Orvia 5.1", "*.jpg;*.png;"}, Case{"", "*.jpg;*.png;"}, Case{"Orvia 5.2", "*.xyz;"}}) {
        SCOPED_TRACE(c.version.toStdString());
        storeValue("Version", c.version);
        storeValue("ImageFormat", "*.xyz;");
        storeValue("TextFormat", "");
        storeValue("ImageOn", "0");
        storeValue("Sensitivity", "9");
        storeValue("MemoryWallBGFile", "");
        writeFile(programFolder + "Wallpaper/Yellow Shaded Stripes.jpg", "jpeg");
        store.deleteKey(RegistryRoot::ClassesRoot, "OrviaBookmark");

        const TSettings settings = load();
        const bool newRelease = c.version != "Orvia 5.2";
        EXPECT_EQ(settings.formats.ImageFormat, c.expectedImageFormat);
        EXPECT_EQ(settings.formats.TextFormat, newRelease ? "*.txt;" : "");
        EXPECT_FALSE(settings.formats.ImageOn);
        EXPECT_EQ(settings.Sensitivity, 9);
        EXPECT_EQ(settings.MemoryWallBGFile.isEmpty(), !newRelease);
        EXPECT_EQ(store.keyExists(RegistryRoot::ClassesRoot, "OrviaBookmark"), newRelease);
    }
}

TEST_F(SettingsStoreTest, ANewReleaseInstallsTheScreenSaverHostsStartAtLogin) {
    ASSERT_TRUE(AutostartEntry::Remove(AutostartEntry::kScreenSaverHost));
    storeValue("Version", "Orvia 5.2");
    load();
    EXPECT_FALSE(AutostartEntry::Exists(AutostartEntry::kScreenSaverHost)) << "the release's own check is done";

    storeValue("Version", "Orvia 5.1");
    load();
    const QString entry = QString::fromUtf8(readFile(AutostartEntry::Path(AutostartEntry::kScreenSaverHost)));
    EXPECT_TRUE(entry.contains("Exec=" + AutostartEntry::ExecValue(programFolder + "orvia-host", {}) + "\n"))
        << entry.toStdString();
}

TEST_F(SettingsStoreTest, MultishowColumnsDefaultByMonitorCount) {
    struct Case {
        QString stored;  // empty: no value
        int monitors;
        int expected;
    };
    for (const Case& c : {Case{"", 1, 4}, Case{"", 2, 8}, Case{"abc", 1, 4}, Case{"abc", 3, 8}, Case{"6", 2, 6}}) {
        SCOPED_TRACE(c.stored.toStdString() + " on " + std::to_string(c.monitors));
        store.deleteValue(RegistryRoot::CurrentUser, kSettingsKey, "SSMultiHorz");
        if (!c.stored.isEmpty()) {
            storeValue("SSMultiHorz", c.stored);
        }
        environment.monitorCount = c.monitors;
        EXPECT_EQ(load().SSMultiHorz, c.expected);
    }
}

TEST_F(SettingsStoreTest, BackgroundColoursFallBackTogether) {
    struct Case {
        QString top;
        QString bottom;
        TColor expectedTop;
        TColor expectedBottom;
    };
    for (const Case& c : {Case{"clNavy", "", 0x000000, 4210752}, Case{"garbage", "clRed", 0x000000, 4210752},
                          Case{"clNavy", "$00112233", 0x800000, 0x112233}, Case{"255", "clWhite", 255, 0xFFFFFF}}) {
        SCOPED_TRACE((c.top + " / " + c.bottom).toStdString());
        storeValue("BackgroundColour", c.top);
        storeValue("BackgroundColour2", c.bottom);
        const TSettings settings = load();
        EXPECT_EQ(settings.BackgroundColour, c.expectedTop);
        EXPECT_EQ(settings.BackgroundColour2, c.expectedBottom);
    }
}

TEST_F(SettingsStoreTest, IntegersAreLimitedToTheirRanges) {
    struct Case {
        const char* name;
        QString stored;
        int TSettings::*field;
        int expected;
    };
    const Case cases[] = {
        {"DefaultVideoZoom", "0", &TSettings::DefaultVideoZoom, 100},
        {"DefaultVideoZoom", "-5", &TSettings::DefaultVideoZoom, 100},
        {"DefaultVideoZoom", "50", &TSettings::DefaultVideoZoom, 50},
        {"OrviaTop", "5000", &TSettings::OrviaTop, 980},
        {"OrviaLeft", "-20", &TSettings::OrviaLeft, 0},
        {"OrviaLeft", "5000", &TSettings::OrviaLeft, 1820},
        {"OrviaHeight", "50", &TSettings::OrviaHeight, 100},
        {"OrviaHeight", "-5", &TSettings::OrviaHeight, 0},
        {"OrviaHeight", "3000", &TSettings::OrviaHeight, 1080},
        {"OrviaWidth", "100", &TSettings::OrviaWidth, 150},
        {"SlideshowDelay", "25", &TSettings::SlideshowDelay, 20},
        {"SSTopTextDisplayText", "9", &TSettings::SSTopTextDisplayText, 6},
        {"PileOfPixMaxBAndW", "-3", &TSettings::PileOfPixMaxBAndW, 0},
        {"Sensitivity", "abc", &TSettings::Sensitivity, 5},
        {"Sensitivity", "", &TSettings::Sensitivity, 5},
        {"SSTopTextFontColor", "nonsense", &TSettings::SSTopTextFontColor, 255},
        // Hand-edited values the display modes would divide by, loop over or size with.
        {"SSMultiHorz", "0", &TSettings::SSMultiHorz, 1},
        {"SSMultiVert", "-4", &TSettings::SSMultiVert, 1},
        {"SSMultiVert", "100000", &TSettings::SSMultiVert, 10},
        {"PileOfPixImageSize", "0", &TSettings::PileOfPixImageSize, 10},
        {"MemoryWallImageSize", "400", &TSettings::MemoryWallImageSize, 90},
        {"MaximumPileOfPix", "0", &TSettings::MaximumPileOfPix, 1},
        {"PileOfPixMaxRotate", "-30", &TSettings::PileOfPixMaxRotate, 0},
        {"TransDuration", "-1500", &TSettings::TransDuration, 0},
        {"MemoryWallTransDuration", "-1", &TSettings::MemoryWallTransDuration, 0},
        {"SSBottomTextFontSize", "0", &TSettings::SSBottomTextFontSize, 5},
        {"SSTopTextFontSize", "300", &TSettings::SSTopTextFontSize, 44},
        {"SSTopTextFontSize", "20", &TSettings::SSTopTextFontSize, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored.toStdString());
        storeValue(c.name, c.stored);
        EXPECT_EQ(load().*c.field, c.expected);
    }
}

TEST_F(SettingsStoreTest, BooleansAcceptNumbersAndWordsInAnyCase) {
    struct Case {
        QString stored;
        bool expectedOnlyEsc;  // default false
        bool expectedHeaders;  // default true
    };
    for (const Case& c :
         {Case{"-1", true, true}, Case{"0", false, false}, Case{"7", true, true}, Case{"True", true, true},
          Case{"false", false, false}, Case{"TRUE", true, true}, Case{"yes", false, true}, Case{"", false, true}}) {
        SCOPED_TRACE(c.stored.toStdString());
        storeValue("OnlyEscCanCancelSS", c.stored);
        storeValue("Headers", c.stored);
        const TSettings settings = load();
        EXPECT_EQ(settings.OnlyEscCanCancelSS, c.expectedOnlyEsc);
        EXPECT_EQ(settings.Headers, c.expectedHeaders);
    }
}

TEST_F(SettingsStoreTest, TextRulesOfSingleValues) {
    struct Case {
        const char* name;
        QString stored;
        QString TSettings::*field;
        QString expected;
    };
    const Case cases[] = {
        {"SlideshowMode", "10", &TSettings::SlideshowMode, "1111"},
        {"SlideshowMode", "", &TSettings::SlideshowMode, "1111"},
        {"SlideshowMode", "1000", &TSettings::SlideshowMode, "1000"},
        {"SSTopTextFontName", "", &TSettings::SSTopTextFontName, "Sans"},
        {"SSBottomTextFontName", "Serif", &TSettings::SSBottomTextFontName, "Serif"},
        {"FalseExtension", "", &TSettings::FalseExtension, ".zmt"},
        // Only the picture-open dialog fills it; where that dialog starts is the window's.
        {"OpenImageFolder", "", &TSettings::OpenImageFolder, ""},
        // The data folder is the one the start found, which may be a new choice.
        {"DataPath", "/stale/data", &TSettings::DataPath, environment.dataFolder},
        {"MakerWebSite", "https://example.org/", &TSettings::MakerWebSite, "https://example.org/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored.toStdString());
        storeValue(c.name, c.stored);
        EXPECT_EQ(load().*c.field, c.expected);
    }
}

TEST_F(SettingsStoreTest, AlternativeLoadIsOffOnlyForTheWordFalse) {
    for (const auto& [stored, expected] : {std::pair{"FALSE", false}, std::pair{"false", false}, std::pair{"0", true},
                                           std::pair{"", true}, std::pair{"no", true}}) {
        SCOPED_TRACE(stored);
        storeValue("AlternativeSSLoad", stored);
        EXPECT_EQ(load().AlternativeSSLoad, expected);
    }
}

TEST_F(SettingsStoreTest, SortDirectionKeepsTheCurrentValueWhenNoneIsStored) {
    TSettings settings;
    settings.NoCacheSortAscending = true;
    SettingsStore(store, environment).load(settings);
    EXPECT_TRUE(settings.NoCacheSortAscending);

    storeValue("NoCacheSortAscending", "0");
    SettingsStore(store, environment).load(settings);
    EXPECT_FALSE(settings.NoCacheSortAscending);
}

TEST_F(SettingsStoreTest, ScreenSaverRunAsksNothing) {
    environment.configurationRun = false;
    storeValue("LastSiteVisit", "100");
    const QString snapshotProgram = programFolder + "DailySnapshot";
    writeFile(snapshotProgram, "program");
    storeValue("DSNPOutputPath", "/home/user/Snapshots");
    storeValue("DSNPEXEPath", snapshotProgram);

    const TSettings settings = load();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settings.LastSiteVisit, "100");
    EXPECT_FALSE(settings.AskedAboutDSNP);
    EXPECT_EQ(settings.LastDir, "/home/user/Pictures");
}

TEST_F(SettingsStoreTest, ConfigurationRunRemindsAndOffersInOrder) {
    storeValue("LastSiteVisit", "100");
    const QString snapshotProgram = programFolder + "DailySnapshot";
    writeFile(snapshotProgram, "program");
    storeValue("DSNPOutputPath", "/home/user/Snapshots");
    storeValue("DSNPEXEPath", snapshotProgram);
    dialogs.queueAnswer(MessageAnswer::No);
    dialogs.queueAnswer(MessageAnswer::Yes);

    const TSettings settings = load();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("You have not visited the Dovrel web site"));
    EXPECT_TRUE(dialogs.messages()[1].text.startsWith("You have installed \"Daily Snapshot\""));
    EXPECT_EQ(settings.LastSiteVisit, "");
    EXPECT_EQ(settings.LastDir, "/home/user/Snapshots");
}

TEST_F(SettingsStoreTest, AFailingStepShowsItsMessageAndLoadingGoesOn) {
    environment.setDefaultFormats = [](FormatSettings&) { throw std::runtime_error("formats.sdl unreadable"); };
    environment.bitsPerPixel = 8;

    TSettings settings;
    EXPECT_TRUE(SettingsStore(store, environment).load(settings));
    EXPECT_EQ(askedTexts(),
              (QStringList{"Error encountered loading user settings from registry!", "Error encountered on start up"}));
    EXPECT_FALSE(settings.ThumbQualityHigh);
}

TEST_F(SettingsStoreTest, UnopenableStoreWarnsAndKeepsTheRecordUsable) {
    const QString blocker = freshFolder("blocked") + "/file";
    writeFile(blocker, "not a folder");
    RegistryStore broken(blocker + "/registry.db");
    environment.bitsPerPixel = 8;

    TSettings settings;
    settings.Sensitivity = 12;
    SettingsStore settingsStore(broken, environment);
    EXPECT_FALSE(settingsStore.load(settings));
    EXPECT_EQ(askedTexts(), QStringList{"Error encountered opening your registry file"});
    EXPECT_EQ(settings.Sensitivity, 12);
    EXPECT_EQ(settings.formats.ImageFormat, "*.jpg;*.png;");
    EXPECT_FALSE(settings.ThumbQualityHigh);

    dialogs.clear();
    EXPECT_FALSE(settingsStore.save(settings));
    EXPECT_EQ(askedTexts(), QStringList{"Registry Update Failed"});
}

TEST_F(SettingsStoreTest, AScreenSaverRunOverAStoreItCannotOpenAsksNothing) {
    const QString blocker = freshFolder("blocked") + "/file";
    writeFile(blocker, "not a folder");
    RegistryStore broken(blocker + "/registry.db");
    environment.configurationRun = false;

    TSettings settings;
    EXPECT_FALSE(SettingsStore(broken, environment).load(settings));
    EXPECT_EQ(askedTexts(), QStringList{});
    EXPECT_EQ(settings.formats.ImageFormat, "*.jpg;*.png;") << "the run plays with the defaults";
    EXPECT_EQ(settings.LastDir, "/home/user/Pictures");
}

// A store damaged on disk is replaced when it is opened; the user hears of it once, in
// the next configuration run, never in a screen-saver run, and saving works again.
TEST_F(SettingsStoreTest, ADamagedStoreIsReportedOnceInAConfigurationRun) {
    const QString folder = freshFolder("damaged");
    const QString path = folder + "/registry.db";
    {
        RegistryStore original(path);
        TSettings settings = DefaultSettings(environment);
        settings.Sensitivity = 12;
        ASSERT_TRUE(SettingsStore(original, environment).save(settings));
    }
    QByteArray file = readFile(path);
    file.replace(file.size() / 2, 4096, QByteArray(4096, '\x5a'));
    writeFile(path, file);

    const auto loadFrom = [&](bool configurationRun) {
        environment.configurationRun = configurationRun;
        RegistryStore reopened(path);
        TSettings settings;
        SettingsStore settingsStore(reopened, environment);
        EXPECT_TRUE(settingsStore.load(settings));
        EXPECT_TRUE(settingsStore.save(settings)) << "the new store takes every value";
    };
    loadFrom(false);
    EXPECT_EQ(askedTexts(), QStringList{}) << "a screen-saver run only logs it";
    loadFrom(true);
    QStringList aside = QDir(folder).entryList({"registry.db.corrupt-*"}, QDir::Files);
    aside.removeIf([](const QString& name) { return name.endsWith("-wal") || name.endsWith("-shm"); });
    ASSERT_EQ(aside.size(), 1);
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts()[0].contains(aside[0])) << askedTexts()[0].toStdString();
    loadFrom(true);
    EXPECT_EQ(askedTexts().size(), 1) << "said once";
}

// The disk fills up between two saves: the second is found out only at its commit.
TEST_F(SettingsStoreTest, ASaveOnAFullDiskSaysSoAndKeepsTheStoredSettings) {
    SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small disk here: " << disk.refusal().toStdString();
    RegistryStore small(disk.path() + "registry.db");
    TSettings settings;
    SettingsStore settingsStore(small, environment);
    settingsStore.load(settings);
    settings.LastDir = "/photos/first";
    ASSERT_TRUE(settingsStore.save(settings));
    disk.fill();

    dialogs.clear();
    settings.LastDir = "/photos/" + QString(60000, u'x');
    EXPECT_FALSE(settingsStore.save(settings));
    EXPECT_EQ(askedTexts(), QStringList{"Error encountered writing your settings to the registry!"});
    TSettings stored;
    SettingsStore(small, environment).load(stored);
    EXPECT_EQ(stored.LastDir, "/photos/first");
}

}  // namespace
}  // namespace orvia::test
