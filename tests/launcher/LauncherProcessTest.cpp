#include "tests/launcher/LauncherFixture.h"
#include "tests/support/TrayHost.h"

#include <QProcess>

namespace orvia {
namespace {

using test::kOrviaKey;
using test::TrayHost;

const QString kLauncher = QStringLiteral(ORVIA_PROGRAM_DIR "/OrviaPilot.exe");
const QString kLauncherName = QStringLiteral("OrviaPilot.exe");

// The real launcher on the X display the tests run on, beside a real tray host
// (trayer), driven through its icon and menu by the X server's own input (xdotool).
class LauncherProcessOnX11 : public test::LauncherFixture {
protected:
    void SetUp() override {
        if (const QString missing = TrayHost::missing(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString();
        }
        LauncherFixture::SetUp();
        // This launcher version ran before, so the start asks nothing.
        WriteRegString(kOrviaKey, "LaunchVersion", "Orvia Launcher v7.0");
        WriteRegString(kOrviaKey, "Screensaver_Location", screenSaver);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("QT_QPA_PLATFORM", "xcb");
        ASSERT_TRUE(tray_.start()) << "the tray host's panel";
    }

    void TearDown() override {
        if (launcher_.state() != QProcess::NotRunning) {
            launcher_.kill();
            launcher_.waitForFinished();
        }
    }

    void startLauncher(QProcess& launcher, const QStringList& arguments = {}) {
        launcher.setProcessEnvironment(environment_);
        launcher.start(kLauncher, arguments);
        ASSERT_TRUE(launcher.waitForStarted());
    }

    void startTrayLauncher() {
        startLauncher(launcher_);
        ASSERT_TRUE(test::WaitUntil([] { return TrayHost::icons(kLauncherName).size() == 1; }))
            << "the icon shows in the tray";
    }

    // Pops the menu up with a right click on the icon and picks the item `downs` steps
    // down by the keyboard, as a user would.
    static void pickMenuItem(int downs) {
        const QString icon = TrayHost::icons(kLauncherName).value(0);
        TrayHost::run("xdotool", {"mousemove", "--window", icon, "8", "8", "click", "3"});
        ASSERT_TRUE(test::WaitUntil([] {
            return TrayHost::run("xdotool", {"search", "--onlyvisible", "--classname", kLauncherName})
                       .split('\n', Qt::SkipEmptyParts)
                       .size() >= 2;
        })) << "the menu pops up beside the icon";
        QStringList keys{"key", "--delay", "100"};
        for (int step = 0; step < downs; ++step) {
            keys << "Down";
        }
        TrayHost::run("xdotool", keys << "Return");
    }

    TrayHost tray_;
    QProcessEnvironment environment_;
    QProcess launcher_;
};

TEST_F(LauncherProcessOnX11, ShowsItsIconAndScreenSaverNowStartsARun) {
    startTrayLauncher();
    pickMenuItem(1);
    EXPECT_EQ(startedWith(), QStringList{"/S"});
}

TEST_F(LauncherProcessOnX11, DisableThenEnableSwitchScreenSaving) {
    WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kActiveValue, "1");
    setDefaultScreenSaver(screenSaver);
    startTrayLauncher();
    // "Screen Saver Now!", "Configure Orvia!", then the one of "Disable" and "Enable" shown.
    pickMenuItem(3);
    ASSERT_TRUE(test::WaitUntil([] { return !ScreenSaverSettings::IsScreenSaveActive(); }));
    pickMenuItem(3);
    ASSERT_TRUE(test::WaitUntil([] { return ScreenSaverSettings::IsScreenSaveActive(); }));
    EXPECT_FALSE(QFile::exists(record)) << "neither item starts the screen saver";
}

TEST_F(LauncherProcessOnX11, ASecondLauncherEndsSilentlyAndKillClosesTheFirst) {
    startTrayLauncher();
    QProcess second;
    startLauncher(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(TrayHost::icons(kLauncherName).size(), 1);
    EXPECT_EQ(launcher_.state(), QProcess::Running);

    RegistryStore::current().deleteValue(RegistryRoot::CurrentUser, kOrviaKey, "OrviaDirectory");
    QProcess kill;
    startLauncher(kill, {"/kill"});
    ASSERT_TRUE(kill.waitForFinished(10000));
    ASSERT_TRUE(launcher_.waitForFinished(10000)) << "the tray launcher closed";
    EXPECT_EQ(launcher_.exitCode(), 0);
    EXPECT_EQ(ReadRegString(kOrviaKey, "OrviaDirectory"), ORVIA_PROGRAM_DIR "/") << "it stored its values on closing";
    EXPECT_TRUE(test::WaitUntil([] { return TrayHost::icons(kLauncherName).isEmpty(); })) << "its icon left the tray";
}

TEST_F(LauncherProcessOnX11, WithoutATrayItSaysSoOnceAndEnds) {
    tray_.stop();
    startLauncher(launcher_);
    QString box;
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            box = TrayHost::run("xdotool", {"search", "--onlyvisible", "--name", "^Orvia Screen Saver$"}).trimmed();
            return !box.isEmpty();
        },
        30000))
        << "the message after waiting for a tray";
    EXPECT_EQ(box.split('\n').size(), 1);
    TrayHost::run("xdotool", {"windowfocus", "--sync", box, "key", "Return"});
    ASSERT_TRUE(launcher_.waitForFinished(10000)) << "the launcher ended after its message";
    EXPECT_EQ(launcher_.exitCode(), 1);
}

}  // namespace
}  // namespace orvia
