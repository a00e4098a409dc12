#include "saver/run/WallpaperChanger.h"

#include "common/RegistryRoutines.h"
#include "platform/DialogService.h"
#include "platform/FakeDesktopWallpaper.h"
#include "platform/LinuxDesktopCommandRunner.h"
#include "platform/LinuxDesktopWallpaper.h"
#include "platform/ScriptedDialogService.h"
#include "saver/imaging/TIEFunctions.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace orvia {
namespace {

const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");
const QString kErrorPrefix = QStringLiteral("An error was encountered setting your wallpaper: ");
constexpr QSize kScreen(400, 300);

QString WritePhoto(const QString& folder, const QString& name, QSize size) {
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QString path = folder + name;
    EXPECT_TRUE(photo.save(path, "JPG"));
    return path;
}

class WallpaperChangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::freshFolder(QStringLiteral("wallpaper"));
        QFile::remove(WallpaperChanger::WallpaperFile());
        sources_.rowCount = [this] { return int(playlist_.size()); };
        sources_.candidateAt = [this](int row) { return playlist_.at(row); };
        sources_.shownFile = [this] { return shown_; };
        sources_.runShownFile = [this] { return runShown_; };
        sources_.composedScreenFile = [this] { return composed_; };
        sources_.imageSupported = [](const QString& file) { return file.endsWith(QStringLiteral(".jpg")); };
        sources_.convert = [this](const QString& source, const QString& target, QSize screen) {
            converted_.append(source);
            return imaging_.CreateResizedCopy(source, target, false, false, false, 2, true, 0, screen.height(),
                                              screen.width());
        };
        sources_.screenSize = [] { return kScreen; };
        sources_.random = [this](int bound) { return picks_.isEmpty() ? bound - 1 : picks_.takeFirst() % bound; };
        sources_.storedStyle = [] { return 2; };
        sources_.pointerHidden = [] { return true; };
    }

    WallpaperChanger changer(DesktopWallpaper& desktop) { return WallpaperChanger(desktop, sources_, changed_); }

    QStringList warnings() const {
        QStringList texts;
        for (const auto& asked : dialogs_.messages()) {
            texts.append(asked.text);
        }
        return texts;
    }

    QString folder_;
    QList<WallpaperCandidate> playlist_;
    QString shown_;
    QString runShown_;
    QString composed_;
    QList<int> picks_;
    QStringList converted_;
    bool changed_ = false;
    TIEFunctions imaging_;
    WallpaperSources sources_;
    FakeDesktopWallpaper desktop_;
    ScriptedDialogService dialogs_;
    DialogService::Override useDialogs_{dialogs_};
};

TEST_F(WallpaperChangerTest, EachStyleWritesTheDesktopValuesAndAsksForItsPlacement) {
    struct Case {
        int style;
        const char* tile;
        const char* wallpaperStyle;
        WallpaperPlacement placement;
    };
    const Case cases[] = {{0, "1", "0", WallpaperPlacement::Tile},
                          {1, "0", "0", WallpaperPlacement::Center},
                          {2, "0", "2", WallpaperPlacement::Stretch},
                          {7, "0", "2", WallpaperPlacement::Stretch}};
    const QString photo = WritePhoto(folder_, "a.jpg", QSize(64, 48));
    playlist_ = {{photo, mkImage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(changer(desktop_).ChangeWallpaper(photo, true, c.style));
        EXPECT_EQ(ReadRegString(kDesktopKey, "Wallpaper"), WallpaperChanger::WallpaperFile());
        EXPECT_EQ(ReadRegString(kDesktopKey, "TileWallpaper"), c.tile);
        EXPECT_EQ(ReadRegString(kDesktopKey, "WallpaperStyle"), c.wallpaperStyle);
        EXPECT_EQ(ReadRegString(kDesktopKey, "WallpaperOriginX"), "0");
        EXPECT_EQ(ReadRegString(kDesktopKey, "WallpaperOriginY"), "0");
        EXPECT_EQ(desktop_.requests().last().placement, c.placement);
        EXPECT_EQ(desktop_.requests().last().file, QFile::encodeName(WallpaperChanger::WallpaperFile()));
    }
    EXPECT_TRUE(changed_);
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(WallpaperChangerTest, TheBitmapIsReducedToFitTheScreenAndTheStoredStyleServesStyleMinusOne) {
    playlist_ = {{WritePhoto(folder_, "big.jpg", QSize(1600, 900)), mkImage}};

    ASSERT_TRUE(changer(desktop_).ChangeWallpaper(QString(), false, WallpaperChanger::kStyleFromSettings));

    QImage written(WallpaperChanger::WallpaperFile(), "BMP");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(400, 225));
    EXPECT_EQ(desktop_.requests().last().placement, WallpaperPlacement::Stretch);
}

TEST_F(WallpaperChangerTest, TheRandomPickSkipsVideosAndTheFileOnScreen) {
    const QString onScreen = WritePhoto(folder_, "shown.jpg", QSize(32, 32));
    const QString other = WritePhoto(folder_, "other.jpg", QSize(32, 32));
    playlist_ = {{folder_ + "clip.mp4", mkVideo}, {onScreen, mkImage}, {other, mkImage}};
    runShown_ = onScreen;
    picks_ = {0, 1, 0, 1, 2};

    ASSERT_TRUE(changer(desktop_).ChangeWallpaper(QString(), false, 1));

    EXPECT_EQ(converted_, QStringList{other});
    EXPECT_TRUE(picks_.isEmpty());
}

TEST_F(WallpaperChangerTest, WithoutAPictureToPickOnlyAnInteractiveRequestComplains) {
    const QString onScreen = WritePhoto(folder_, "shown.jpg", QSize(32, 32));
    for (const auto& list : {QList<WallpaperCandidate>{{folder_ + "clip.mp4", mkVideo}, {folder_ + "s.wav", mkSound}},
                             QList<WallpaperCandidate>{{onScreen, mkImage}}}) {
        playlist_ = list;
        runShown_ = onScreen;
        dialogs_.clear();
        EXPECT_FALSE(changer(desktop_).ChangeWallpaper(QString(), false, 1));
        EXPECT_TRUE(warnings().isEmpty());
        EXPECT_FALSE(changer(desktop_).ChangeWallpaper(QString(), true, 1));
        EXPECT_EQ(warnings(), QStringList{kErrorPrefix + "No valid image file was found"});
    }
    EXPECT_TRUE(converted_.isEmpty());
    EXPECT_TRUE(desktop_.requests().isEmpty());
}

TEST_F(WallpaperChangerTest, APickThatFailsToReadCountsAsRejected) {
    const QString photo = WritePhoto(folder_, "a.jpg", QSize(32, 32));
    playlist_ = {{photo, mkImage}};
    int calls = 0;
    sources_.candidateAt = [&](int row) {
        if (++calls < 3) {
            throw std::runtime_error("row gone");
        }
        return playlist_.at(row);
    };

    EXPECT_TRUE(changer(desktop_).ChangeWallpaper(QString(), true, 1));
    EXPECT_EQ(calls, 3);
}

TEST_F(WallpaperChangerTest, AnEmptyPlaylistStopsQuietlyButCountsAsTheRunsChange) {
    EXPECT_FALSE(changer(desktop_).ChangeWallpaper(QString(), true, 1));

    EXPECT_TRUE(changed_);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_TRUE(converted_.isEmpty());
}

TEST_F(WallpaperChangerTest, AFailingConversionIsShownOnlyWhenInteractive) {
    const QString broken = folder_ + "broken.jpg";
    test::writeFile(broken, "not a picture at all");
    playlist_ = {{broken, mkImage}};

    EXPECT_FALSE(changer(desktop_).ChangeWallpaper(broken, false, 1));
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_FALSE(changer(desktop_).ChangeWallpaper(broken, true, 1));
    EXPECT_EQ(warnings(), QStringList{kErrorPrefix + "Error converting file"});
    EXPECT_TRUE(desktop_.requests().isEmpty());
}

TEST_F(WallpaperChangerTest, ADesktopThatRefusesIsReportedWithItsReason) {
    const QString photo = WritePhoto(folder_, "a.jpg", QSize(32, 32));
    playlist_ = {{photo, mkImage}};
    desktop_.refuseWith("no such schema");

    EXPECT_FALSE(changer(desktop_).ChangeWallpaper(photo, true, 1));
    EXPECT_EQ(warnings(), QStringList{kErrorPrefix + "no such schema"});
}

TEST_F(WallpaperChangerTest, AnUnknownDesktopKeepsOnlyTheValues) {
    const QString photo = WritePhoto(folder_, "a.jpg", QSize(32, 32));
    playlist_ = {{photo, mkImage}};
    FakeDesktopWallpaper unknown(DesktopKind::None);

    EXPECT_TRUE(changer(unknown).ChangeWallpaper(photo, true, 0));
    EXPECT_TRUE(unknown.requests().isEmpty());
    EXPECT_EQ(ReadRegString(kDesktopKey, "TileWallpaper"), "1");
}

TEST_F(WallpaperChangerTest, TheCurrentPictureOrTheComposedScreenBecomesTheWallpaper) {
    const QString shown = WritePhoto(folder_, "shown.jpg", QSize(32, 32));
    const QString pile = WritePhoto(folder_, "pile.jpg", QSize(32, 32));
    playlist_ = {{shown, mkImage}};
    shown_ = shown;

    composed_ = folder_ + "no-pile-yet.jpg";
    EXPECT_TRUE(changer(desktop_).SetCurrentWallpaper(1));
    composed_ = pile;
    EXPECT_TRUE(changer(desktop_).SetCurrentWallpaper(1));
    EXPECT_EQ(converted_, (QStringList{shown, pile}));

    composed_.clear();
    shown_ = folder_ + "clip.mp4";
    EXPECT_FALSE(changer(desktop_).SetCurrentWallpaper(1));
    EXPECT_EQ(converted_.size(), 2);
}

// Through the real gsettings, into the test home's settings file.
TEST_F(WallpaperChangerTest, ChangeNowPutsTheBitmapsUriIntoGnomesPictureSetting) {
    if (QStandardPaths::findExecutable("gsettings").isEmpty()) {
        GTEST_SKIP() << "gsettings is not installed (libglib2.0-bin)";
    }
    test::ScopedEnv backend("GSETTINGS_BACKEND", "keyfile");
    auto gsettings = [](const QStringList& arguments) {
        QProcess process;
        process.start("gsettings", arguments);
        process.waitForFinished(30000);
        return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()).trimmed() : QString();
    };
    if (gsettings({"list-keys", "org.gnome.desktop.background"}).isEmpty()) {
        GTEST_SKIP() << "GNOME's background schema is not installed (gsettings-desktop-schemas)";
    }
    playlist_ = {{WritePhoto(folder_, "a.jpg", QSize(64, 48)), mkImage}};
    LinuxDesktopWallpaper gnome(DesktopKind::Gnome, std::make_unique<LinuxDesktopCommandRunner>());

    ASSERT_TRUE(changer(gnome).ChangeWallpaper(QString(), true, 0)) << warnings().join("\n").toStdString();

    const QString uri = QUrl::fromLocalFile(WallpaperChanger::WallpaperFile()).toString(QUrl::FullyEncoded);
    EXPECT_EQ(gsettings({"get", "org.gnome.desktop.background", "picture-uri"}), "'" + uri + "'");
    EXPECT_EQ(gsettings({"get", "org.gnome.desktop.background", "picture-options"}), "'wallpaper'");
}

}  // namespace
}  // namespace orvia
