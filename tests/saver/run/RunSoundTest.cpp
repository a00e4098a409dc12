#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/BackgroundMusic.h"
#include "saver/run/FileSource.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"
#include "tools/media/TestMediaMaker.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

namespace orvia {
namespace {

using test::pactlMute;
using test::pactlSetMute;
using test::pulseaudioInstalled;

QString PhotoFolder(int count) {
    const QString folder = test::freshFolder(QStringLiteral("sound-run-photos"));
    for (int i = 0; i < count; ++i) {
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 60 % 360, 200, 220));
        photo.save(QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i)), "JPG");
    }
    return folder;
}

// Screen-saver runs under the private sound server of this test process.
class RunSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { serverStarted_ = pulseaudioInstalled() && test::PrivateSoundServer::start(); }
    static void TearDownTestSuite() {
        if (serverStarted_) {
            test::PrivateSoundServer::stop();
        }
    }

    void SetUp() override {
        if (!pulseaudioInstalled()) {
            GTEST_SKIP() << "pulseaudio or pactl is not installed (pulseaudio, pulseaudio-utils)";
        }
        ASSERT_TRUE(serverStarted_) << "the private PulseAudio server did not start";
        ASSERT_TRUE(pactlSetMute(false));
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
        WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
        WriteRegString(kSettingsKey, "LastDir", PhotoFolder(3));
        WriteRegString(kSettingsKey, "SlideshowMode", "1000");
        WriteRegString(kSettingsKey, "SlideshowDirection", "0");
        WriteRegString(kSettingsKey, "TransEnabled", "FALSE");
        WriteRegString(kSettingsKey, "SlideshowDelay", "10");
    }

    struct Run {
        Run()
            : resetFlags((StartupFlags::Process() = StartupFlags{}, RunFlags::Process() = RunFlags{}, 0)),
              windows(RunMode::ScreenSaver, false, RegistryStore::current()),
              screenSaver(windows.screenSaver()),
              engine(windows.engine()) {}
        void start() {
            screenSaver.show();
            ASSERT_TRUE(
                test::WaitUntil([this] { return screenSaver.ieSS().hasImage() && !RunFlags::Process().loading; }));
        }
        void key(int virtualKey) { screenSaver.deactivatescreensaver(RunMessage{WinMessage::KeyDown, virtualKey, 0}); }

        int resetFlags;
        ProgramWindows windows;
        TdlgScreenSaver& screenSaver;
        SlideshowEngine& engine;
    };

    static inline bool serverStarted_ = false;
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
};

TEST_F(RunSoundTest, TheRunMutesTheOutputAndGivesBackTheMuteItFound) {
    WriteRegString(kSettingsKey, "MuteSystemDuringSS", "TRUE");
    for (const bool mutedBefore : {false, true}) {
        SCOPED_TRACE(mutedBefore);
        ASSERT_TRUE(pactlSetMute(mutedBefore));
        const QString before = pactlMute();
        Run run;
        run.start();
        EXPECT_EQ(pactlMute(), "yes");
        run.screenSaver.close();
        EXPECT_EQ(pactlMute(), before);
    }
}

TEST_F(RunSoundTest, MTogglesTheMuteAndTheEndUnmutesWhatTheRunMuted) {
    Run run;
    run.start();
    EXPECT_EQ(pactlMute(), "no") << "without MuteSystemDuringSS the run leaves the sound alone";
    run.key('M');
    EXPECT_EQ(pactlMute(), "yes");
    run.key('M');
    EXPECT_EQ(pactlMute(), "no");
    run.key('M');
    run.screenSaver.close();
    EXPECT_EQ(pactlMute(), "no");
}

TEST_F(RunSoundTest, MusicKeepsTheOutputOn) {
    WriteRegString(kSettingsKey, "MuteSystemDuringSS", "TRUE");
    WriteRegString(kSettingsKey, "BGMusicEnabled", "TRUE");
    Run run;
    run.start();
    EXPECT_EQ(pactlMute(), "no");
    run.screenSaver.close();
}

// --- The background music ---

class MusicTest : public RunSoundTest {
protected:
    void SetUp() override {
        RunSoundTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        folder_ = test::freshFolder(QStringLiteral("music"));
        host_.slideshowActive = [] { return true; };
        host_.enabled = [this] { return enabled_; };
        host_.setEnabled = [this](bool on) { enabled_ = on; };
        host_.randomOrder = [this] { return !picks_.isEmpty(); };
        host_.interactive = [] { return true; };
        host_.slideshowPlaysPlaylist = [] { return false; };
        host_.player = [this]() -> TMMDisplay2& { return player_; };
        host_.random = [this](int bound) { return picks_.takeFirst() % bound; };
    }

    QString track(const char* name, int milliseconds) {
        const QString path = folder_ + QString::fromLatin1(name);
        EXPECT_TRUE(tools::TestMediaMaker::writeSilentWav(path, milliseconds));
        return path;
    }
    bool playing(const QString& file) {
        return test::WaitUntil(
            [&] { return player_.fileName() == file && player_.mode() == TMMDisplay2::DeviceMode::Playing; });
    }

    QString folder_;
    bool enabled_ = true;
    QList<int> picks_;
    TMMDisplay2 player_;
    BackgroundMusicHost host_;
};

TEST_F(MusicTest, TracksFollowInListOrderAndAGoneOneLeavesThePlaylist) {
    const QString a = track("a.wav", 400);
    const QString c = track("c.wav", 400);
    BackgroundMusic music(host_);
    music.playlist() = {a, folder_ + "b.wav", c};
    QObject::connect(&player_, &TMMDisplay2::OnTrackEnded, [&] { music.PlayBGMusic(); });

    music.PlayBGMusic();
    EXPECT_TRUE(playing(a));
    EXPECT_TRUE(playing(c));
    EXPECT_TRUE(playing(a));
    EXPECT_EQ(music.playlist(), (QStringList{a, c}));
}

TEST_F(MusicTest, RandomOrderMayPickTheTrackJustPlayed) {
    const QString a = track("a.wav", 5000);
    const QString b = track("b.wav", 5000);
    BackgroundMusic music(host_);
    music.playlist() = {a, b};
    picks_ = {1, 1, 0};
    for (const QString& expected : {b, b, a}) {
        music.PlayBGMusic();
        EXPECT_TRUE(playing(expected));
    }
}

TEST_F(MusicTest, AnEmptyPlaylistTellsAPersonAndTurnsTheMusicOff) {
    BackgroundMusic music(host_);
    music.playlist() = {folder_ + "gone.wav"};

    music.PlayBGMusic();
    EXPECT_TRUE(music.playlist().isEmpty());
    EXPECT_TRUE(enabled_) << "a playlist that empties while playing ends the music silently";
    EXPECT_TRUE(dialogs.messages().isEmpty());

    music.PlayBGMusic();
    EXPECT_FALSE(enabled_);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().text.startsWith("You do not have any sound file in your playback list."));
}

TEST_F(MusicTest, PlaylistFileFallsBackToTheProgramsTrack) {
    const QString data = test::freshFolder(QStringLiteral("music-data"));
    const QString program = test::freshFolder(QStringLiteral("music-program"));
    EXPECT_TRUE(LoadBGMusicFile(data, program).isEmpty());
    track("x.wav", 10);
    ASSERT_TRUE(QFile::copy(folder_ + "x.wav", program + "/Background.mp3"));
    EXPECT_EQ(LoadBGMusicFile(data, program), QStringList{program + "/Background.mp3"});

    SaveBGMusicFile(data, {folder_ + "x.wav", folder_ + "y y.wav"});
    EXPECT_EQ(LoadBGMusicFile(data, program), (QStringList{folder_ + "x.wav", folder_ + "y y.wav"}));
}

TEST_F(MusicTest, TheProgramsOwnTrackPlays) {
    const QString fallback = ORVIA_PROGRAM_DIR "/Background.mp3";
    ASSERT_TRUE(QFile::exists(fallback)) << "the build writes it";
    BackgroundMusic music(host_);
    music.playlist() = {fallback};
    music.PlayBGMusic();
    EXPECT_TRUE(playing(fallback));
    EXPECT_TRUE(test::WaitUntil([&] { return player_.MediaPosition() > 1000; })) << "it sounds for seconds";
}

// A run with music: the slideshow's video pauses it, the next photo resumes it, N skips on.
TEST_F(MusicTest, ARunPlaysTheMusicAndMakesWayForAVideo) {
    const QString slides = test::freshFolder(QStringLiteral("music-slides"));
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(slides + "/a.jpg", "JPG"));
    ASSERT_TRUE(tools::TestMediaMaker::writeVideo(slides + "/b.avi", QSize(160, 120), 2));
    ASSERT_TRUE(photo.save(slides + "/c.jpg", "JPG"));
    const QString data = test::freshFolder(QStringLiteral("music-run-data"));
    const QString first = track("first.wav", 30000);
    const QString second = track("second.wav", 30000);
    SaveBGMusicFile(data, {first, second});
    WriteRegString(kSettingsKey, "DataPath", data);
    WriteRegString(kSettingsKey, "LastDir", slides);
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    WriteRegString(kSettingsKey, "BGMusicEnabled", "TRUE");
    Run run;
    run.start();
    TMMDisplay2* music = run.engine.filePresenter().backgroundPlayerIfMade();
    ASSERT_NE(music, nullptr);
    const auto musicIs = [&](const QString& file, TMMDisplay2::DeviceMode mode) {
        return test::WaitUntil([&] { return music->fileName() == file && music->mode() == mode; }, 20000);
    };
    const auto showing = [&](const char* name) {
        return test::WaitUntil([&] { return run.engine.fileSource()->currentFile().Filename == name; }, 20000);
    };
    EXPECT_TRUE(musicIs(first, TMMDisplay2::DeviceMode::Playing));
    ASSERT_TRUE(showing("b.avi"));
    EXPECT_TRUE(musicIs(first, TMMDisplay2::DeviceMode::Paused));
    ASSERT_TRUE(showing("c.jpg"));
    EXPECT_TRUE(musicIs(first, TMMDisplay2::DeviceMode::Playing));
    run.key('N');
    EXPECT_TRUE(musicIs(second, TMMDisplay2::DeviceMode::Playing));
    // The run's pop-up menu switches the music off and on again.
    const auto chooseMusicItem = [&run] {
        run.screenSaver.popSSPopup(run.screenSaver.geometry().center());
        QMenu& menu = run.screenSaver.popSS();
        const QList<QAction*> items = menu.actions();
        const auto item = std::find_if(items.begin(), items.end(),
                                       [](QAction* action) { return action->text() == "Play Background Music"; });
        const bool wasChecked = item != items.end() && (*item)->isChecked();
        menu.close();
        if (item != items.end()) {
            (*item)->trigger();
        }
        return wasChecked;
    };
    EXPECT_TRUE(chooseMusicItem()) << "the item shows the music on";
    EXPECT_TRUE(test::WaitUntil([&] { return music->mode() != TMMDisplay2::DeviceMode::Playing; }));
    EXPECT_FALSE(chooseMusicItem()) << "the item shows the music off";
    EXPECT_TRUE(musicIs(first, TMMDisplay2::DeviceMode::Playing)) << "switched on again, the next track plays";
    run.key(VK_ESCAPE);
    EXPECT_TRUE(test::WaitUntil([&] { return music->mode() != TMMDisplay2::DeviceMode::Playing; }))
        << "the end of the slideshow ends the music";
}

}  // namespace
}  // namespace orvia
