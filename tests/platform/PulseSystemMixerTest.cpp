/*
 * Runs PulseSystemMixer against a private PulseAudio server, which is started once for the suite.
 * It checks the mixer's mute and volume calls against what pactl reports and sets from outside,
 * its change watch, and its recovery after the server restarts. A second fixture points libpulse
 * at a socket path where nothing listens, or at a local server that never answers. That fixture
 * checks that every call fails within three seconds and counts the log lines written under the
 * mixer's category. serverStarted_ is shared by SetUpTestSuite, each SetUp, TearDownTestSuite and
 * the restart test, which starts the server again and records the result.
 */
#include "platform/PulseSystemMixer.h"

#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>

namespace orvia {
namespace {

using test::pactlMute;
using test::pactlSetMute;
using test::pulseaudioInstalled;

// The private sound server of this test process, with one null sink as the default output.
class PulseSystemMixerTest : public ::testing::Test {
protected:
    // The server is started only when pulseaudio is installed, so otherwise serverStarted_ stays
    // false and SetUp skips the test rather than failing it.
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
        // Each test begins unmuted, because a test that fails midway may leave the sink muted for
        // the next one.
        ASSERT_TRUE(pactlSetMute(false));
    }

    // This is static inline so that the suite-level setup and every test object see one flag.
    static inline bool serverStarted_ = false;
};

TEST_F(PulseSystemMixerTest, MutesAndUnmutesTheDefaultOutput) {
    PulseSystemMixer mixer;
    EXPECT_TRUE(mixer.available());

    EXPECT_TRUE(mixer.setMuted(true));
    EXPECT_EQ(pactlMute(), "yes");
    EXPECT_EQ(mixer.muted(), true);

    EXPECT_TRUE(mixer.setMuted(false));
    EXPECT_EQ(pactlMute(), "no");
    EXPECT_EQ(mixer.muted(), false);
}

TEST_F(PulseSystemMixerTest, ReadsAMuteAnotherProgramSet) {
    PulseSystemMixer mixer;
    ASSERT_EQ(mixer.muted(), false);
    // pactl is a separate client, so this mute is set outside the mixer's own connection.
    ASSERT_TRUE(pactlSetMute(true));
    EXPECT_EQ(mixer.muted(), true) << "the kept connection must read the server's present state";
    ASSERT_TRUE(pactlSetMute(false));
}

TEST_F(PulseSystemMixerTest, FindsTheServerAgainAfterARestart) {
    PulseSystemMixer mixer;
    ASSERT_TRUE(mixer.setMuted(true));

    test::PrivateSoundServer::stop();
    // The test waits until pulseaudio --check exits non-zero, meaning no daemon runs, before it
    // starts a new one. The mixer's kept connection then points at a server that is gone.
    ASSERT_TRUE(test::WaitUntil([] { return QProcess::execute("pulseaudio", {"--check"}) != 0; }));
    // serverStarted_ is updated so that TearDownTestSuite stops the new server and later tests see
    // whether one runs.
    serverStarted_ = test::PrivateSoundServer::start();
    ASSERT_TRUE(serverStarted_) << "the private PulseAudio server did not start again";

    EXPECT_TRUE(mixer.setMuted(true)) << "the first call after the restart must reach the new server";
    EXPECT_EQ(pactlMute(), "yes");
}

// The default sink's volume per channel as pactl reads it, such as "50%,100%".
QString pactlVolumePercents() {
    QProcess pactl;
    pactl.start("pactl", {"get-sink-volume", "@DEFAULT_SINK@"});
    if (!pactl.waitForFinished(30000) || pactl.exitCode() != 0) {
        return {};
    }
    // Only the first output line is read, and its fields ending in '%' are joined in order. Two
    // channels at 50 and 100 percent give "50%,100%". A pactl run that fails or takes over 30
    // seconds gives an empty string.
    const QString firstLine = QString::fromUtf8(pactl.readAllStandardOutput()).section(u'\n', 0, 0);
    QStringList percents;
    for (const QString& field : firstLine.split(u' ', Qt::SkipEmptyParts)) {
        if (field.endsWith(u'%')) {
            percents.append(field);
        }
    }
    return percents.join(u',');
}

TEST_F(PulseSystemMixerTest, SetsAndReadsTheVolumeOfEachSide) {
    PulseSystemMixer mixer;
    // Half of kFullVolume on the left and all of it on the right should read back from pactl as
    // 50% and 100%.
    ASSERT_TRUE(mixer.setVolume({.left = SystemMixer::kFullVolume / 2, .right = SystemMixer::kFullVolume}));
    EXPECT_EQ(pactlVolumePercents(), "50%,100%");
    ASSERT_EQ(QProcess::execute("pactl", {"set-sink-volume", "@DEFAULT_SINK@", "25%", "150%"}), 0);
    const std::optional<ChannelVolumes> volume = mixer.volume();
    ASSERT_TRUE(volume);
    // pactl set 25% and 150%. The left reads as about a quarter of kFullVolume, within 1 for
    // rounding, and the right is capped at kFullVolume.
    EXPECT_NEAR(volume->left, SystemMixer::kFullVolume / 4, 1);
    EXPECT_EQ(volume->right, SystemMixer::kFullVolume) << "louder than normal reads as full";
    // Both sides are set back to full so that later tests on the same server start from a known
    // volume.
    ASSERT_TRUE(mixer.setVolume({.left = SystemMixer::kFullVolume, .right = SystemMixer::kFullVolume}));
}

TEST_F(PulseSystemMixerTest, TellsOfEveryChangeAnotherProgramMakes) {
    PulseSystemMixer mixer;
    int changes = 0;
    mixer.watchChanges([&changes] { ++changes; });
    // The watch connects in the background: the mute is changed until a change is told.
    bool mute = false;
    // The mute is toggled on every attempt so each attempt is a real change, and WaitUntil repeats
    // until the callback has run at least once.
    EXPECT_TRUE(test::WaitUntil([&] {
        mute = !mute;
        return pactlSetMute(mute) && changes > 0;
    }));
    // An empty callback stops the watch, and the count taken next is the baseline for the last
    // check.
    mixer.watchChanges({});
    const int told = changes;
    ASSERT_TRUE(pactlSetMute(!mute));
    // This lets anything queued on this thread's event loop run before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, told) << "no call once the watch has stopped";
}

// Sets the environment so that libpulse finds no working server, and counts the mixer's log lines.
class NoSoundServer : public ::testing::Test {
protected:
    // Messages of any type are counted, but only those logged under the mixer's category. A null
    // category or another category is ignored.
    static void countMixerMessages(QtMsgType, const QMessageLogContext& context, const QString&) {
        if (context.category != nullptr && QByteArray(context.category) == "orvia.platform.mixer") {
            ++mixerMessages_;
        }
    }

    void SetUp() override {
        mixerMessages_ = 0;
        // The previous handler is kept so that TearDown can restore it. mixerMessages_ is static
        // because a message handler is a plain function with no test object.
        previousHandler_ = qInstallMessageHandler(countMixerMessages);
    }
    void TearDown() override { qInstallMessageHandler(previousHandler_); }

    // Each call must give up within the two seconds the mixer waits at most, and say no.
    static void expectEveryCallFailsQuickly(SystemMixer& mixer) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(mixer.available());
        EXPECT_LT(clock.restart(), 3000);
        EXPECT_EQ(mixer.muted(), std::nullopt);
        EXPECT_LT(clock.restart(), 3000);
        EXPECT_FALSE(mixer.setMuted(true));
        EXPECT_LT(clock.restart(), 3000);
        EXPECT_EQ(mixer.volume(), std::nullopt);
        EXPECT_LT(clock.restart(), 3000);
    }

    const QString folder_ = test::freshFolder("no-sound-server");
    // XDG_RUNTIME_DIR points at a fresh empty folder, so libpulse finds no runtime files of a
    // server there.
    test::ScopedEnv runtime_{"XDG_RUNTIME_DIR", QFile::encodeName(folder_)};
    static inline int mixerMessages_ = 0;
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(NoSoundServer, NothingListeningMeansNoMixerAndOneLogLine) {
    // PULSE_SERVER names a socket path in that empty folder where nothing listens.
    const test::ScopedEnv server("PULSE_SERVER", QFile::encodeName("unix:" + folder_ + "/nothing-here"));
    PulseSystemMixer mixer;
    expectEveryCallFailsQuickly(mixer);
    // Four failing calls yield exactly one log line, so the missing server is reported once and
    // not for every call.
    EXPECT_EQ(mixerMessages_, 1);
}

TEST_F(NoSoundServer, AServerThatNeverAnswersIsGivenUp) {
    // Connections are taken but nothing is ever said on them.
    QLocalServer silent;
    // The QLocalServer accepts connections on a local socket but never writes, so only the mixer's
    // own time limit can end each call.
    ASSERT_TRUE(silent.listen(folder_ + "/silent"));
    const test::ScopedEnv server("PULSE_SERVER", QFile::encodeName("unix:" + silent.fullServerName()));
    PulseSystemMixer mixer;
    expectEveryCallFailsQuickly(mixer);
}

}  // namespace
}  // namespace orvia
