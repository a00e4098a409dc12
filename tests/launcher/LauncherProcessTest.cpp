#include "tests/launcher/LauncherFixture.h"

#include <QProcess>
#include <QRegularExpression>

namespace orvia {
namespace {

using test::kOrviaKey;

const QString kLauncher = QStringLiteral(ORVIA_PROGRAM_DIR "/OrviaPilot.exe");

// The real launcher on the X display the tests run on, beside a real tray host
// (trayer), driven through its icon and menu by the X server's own input (xdotool).
class LauncherProcessOnX11 : public test::LauncherFixture {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("trayer").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty() ||
            QStandardPaths::findExecutable("xwininfo").isEmpty()) {
            GTEST_SKIP() << "needs an X display, trayer, xdotool and xwininfo";
        }
        LauncherFixture::SetUp();
        // This launcher version ran before, so the start asks nothing.
        WriteRegString(kOrviaKey, "LaunchVersion", "Orvia Launcher v7.0");
        WriteRegString(kOrviaKey, "Screensaver_Location", screenSaver);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("QT_QPA_PLATFORM", "xcb");
        trayHost_.setProcessEnvironment(environment_);
        trayHost_.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32"});
        ASSERT_TRUE(trayHost_.waitForStarted());
        ASSERT_TRUE(test::WaitUntil([this] { return !panel().isEmpty(); })) << "the tray host's panel";
    }

    void TearDown() override {
        for (QProcess* process : {&launcher_, &trayHost_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    static QString run(const QString& program, const QStringList& arguments) {
        QProcess tool;
        tool.start(program, arguments);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    static QString panel() { return run("xdotool", {"search", "--name", "^panel$"}).section('\n', 0, 0).trimmed(); }

    // The launcher's windows that the tray host embedded.
    static QStringList iconsInTray() {
        const QString tree = run("xwininfo", {"-tree", "-id", panel()});
        QStringList icons;
        static const QRegularExpression line(R"((0x[0-9a-f]+) .*"OrviaPilot\.exe")");
        for (auto match = line.globalMatch(tree); match.hasNext();) {
            icons << match.next().captured(1);
        }
        return icons;
    }

    void startLauncher(QProcess& launcher, const QStringList& arguments = {}) {
        launcher.setProcessEnvironment(environment_);
        launcher.start(kLauncher, arguments);
        ASSERT_TRUE(launcher.waitForStarted());
    }

    void startTrayLauncher() {
        startLauncher(launcher_);
        ASSERT_TRUE(test::WaitUntil([] { return iconsInTray().size() == 1; })) << "the icon shows in the tray";
    }

    // Pops the menu up with a right click on the icon and picks the item `downs` steps
    // down by the keyboard, as a user would.
    void pickMenuItem(int downs) {
        const QString icon = iconsInTray().value(0);
        run("xdotool", {"mousemove", "--window", icon, "8", "8", "click", "3"});
        ASSERT_TRUE(test::WaitUntil([] {
            return run("xdotool", {"search", "--onlyvisible", "--classname", "OrviaPilot.exe"})
                       .split('\n', Qt::SkipEmptyParts)
                       .size() >= 2;
        })) << "the menu pops up";
        QStringList keys{"key", "--delay", "100"};
        for (int step = 0; step < downs; ++step) {
            keys << "Down";
        }
        run("xdotool", keys << "Return");
    }

    QProcessEnvironment environment_;
    QProcess trayHost_;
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
    EXPECT_EQ(iconsInTray().size(), 1);
    EXPECT_EQ(launcher_.state(), QProcess::Running);

    RegistryStore::current().deleteValue(RegistryRoot::CurrentUser, kOrviaKey, "OrviaDirectory");
    QProcess kill;
    startLauncher(kill, {"/kill"});
    ASSERT_TRUE(kill.waitForFinished(10000));
    ASSERT_TRUE(launcher_.waitForFinished(10000)) << "the tray launcher closed";
    EXPECT_EQ(launcher_.exitCode(), 0);
    EXPECT_EQ(ReadRegString(kOrviaKey, "OrviaDirectory"), ORVIA_PROGRAM_DIR "/") << "it stored its values on closing";
    EXPECT_TRUE(test::WaitUntil([] { return iconsInTray().isEmpty(); })) << "its icon left the tray";
}

}  // namespace
}  // namespace orvia
