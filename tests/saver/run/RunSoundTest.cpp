#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace orvia {
namespace {

// The default sink's mute as pactl reads it: "yes", "no", or empty when pactl failed.
QString pactlMute() {
    QProcess pactl;
    pactl.start("pactl", {"get-sink-mute", "@DEFAULT_SINK@"});
    if (!pactl.waitForFinished(30000) || pactl.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed().section(u' ', -1);
}

bool pactlSetMute(bool mute) {
    return QProcess::execute("pactl", {"set-sink-mute", "@DEFAULT_SINK@", mute ? "1" : "0"}) == 0;
}

bool pulseaudioInstalled() {
    return !QStandardPaths::findExecutable("pulseaudio").isEmpty() &&
           !QStandardPaths::findExecutable("pactl").isEmpty();
}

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

}  // namespace
}  // namespace orvia
