#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

namespace orvia {
namespace {

// xscreensaver itself plays Orvia as a display program: "Orvia.scr -root" in the window
// xscreensaver makes, on the tests' X display. xscreensaver starts no display program as
// root, so under root it runs as the user "nobody", with the test's own home.
class XScreenSaverOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xscreensaver", "xscreensaver-command", "import"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                GTEST_SKIP() << "needs " << tool << " (Debian packages xscreensaver and imagemagick)";
            }
        }
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            GTEST_SKIP() << "needs an X display";
        }
        const bool root = geteuid() == 0;
        if (root && QStandardPaths::findExecutable("setpriv").isEmpty()) {
            GTEST_SKIP() << "needs setpriv to run xscreensaver as another user than root";
        }
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
        WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
        WriteRegString(kSettingsKey, "SlideshowDelay", "20");   // the first photo stays a minute
        WriteRegString(kSettingsKey, "SlideshowMode", "1000");  // one photo filling the screen
        const QString home = test::testHome();
        test::writeFile(QDir(home).filePath(".xscreensaver"),
                        "timeout: 0:30:00\n"
                        "lock: False\n"
                        "fade: False\n"
                        "unfade: False\n"
                        "splash: False\n"
                        "mode: one\n"
                        "selected: 0\n"
                        "programs: \"Orvia\" " ORVIA_PROGRAM_DIR "/Orvia.scr -root \\n\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The X server's key and the runtime folder of the tests' user are not the other user's.
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        QStringList program{"xscreensaver", "-no-splash"};
        if (root) {
            const QString key = QDir(home).filePath("xauthority");
            QFile::copy(qEnvironmentVariable("XAUTHORITY"), key);
            environment.insert("XAUTHORITY", key);
            ASSERT_EQ(QProcess::execute("chown", {"-R", "nobody:nogroup", home}), 0);
            // The test's temporary folder, the home's parent, is the tests' user's alone.
            ASSERT_EQ(QProcess::execute("chmod", {"o+x", QFileInfo(home).path()}), 0);
            program = QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"} + program;
        }
        xscreensaver_.setProcessEnvironment(environment);
        xscreensaver_.setProcessChannelMode(QProcess::ForwardedChannels);
        xscreensaver_.start(program.first(), program.mid(1));
        ASSERT_TRUE(xscreensaver_.waitForStarted());
        ASSERT_TRUE(pollUntil([] { return command({"-version"}); }, 20000)) << "xscreensaver answers";
    }

    void TearDown() override {
        command({"-exit"});
        xscreensaver_.waitForFinished(10000);
    }

    static bool command(const QStringList& arguments) {
        QProcess tool;
        tool.start("xscreensaver-command", arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    static bool pollUntil(const std::function<bool()>& done, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(200);
        }
        return true;
    }

    // A photo is not one flat colour (or a top-to-bottom gradient) across the middle of the screen.
    static bool screenShowsAPhoto() {
        const QString file = QDir(test::testHome()).filePath("screen.png");
        QProcess import;
        import.start("import", {"-window", "root", file});
        import.waitForFinished(20000);
        const QImage shot(file);
        if (shot.isNull()) {
            return false;
        }
        QSet<QRgb> colours;
        for (int x = 0; x < shot.width(); x += shot.width() / 16) {
            colours.insert(shot.pixel(x, shot.height() / 2));
        }
        return colours.size() > 4;
    }

    // A "-root" run of this build's Orvia.scr is a process of the user xscreensaver runs as.
    static bool runGoesOn() {
        QProcess search;
        search.start("pgrep", {"-u", geteuid() == 0 ? QStringLiteral("nobody") : QString::number(geteuid()), "-f",
                               ORVIA_PROGRAM_DIR "/Orvia.scr --?root"});
        return search.waitForFinished(10000) && search.exitCode() == 0;
    }

    // xwininfo's line naming the parent of the run's window.
    static QString runWindowParent() {
        QProcess search;
        search.start("xdotool", {"search", "--name", "^Orvia Multimedia Screen Saver$"});
        search.waitForFinished(10000);
        const QString window = QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        QProcess info;
        info.start("xwininfo", {"-id", window, "-tree"});
        info.waitForFinished(10000);
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n')) {
            if (line.contains("Parent window id:")) {
                return line;
            }
        }
        return {};
    }

    QProcess xscreensaver_;
};

TEST_F(XScreenSaverOnX11, PlaysTheSamplesInXScreenSaversWindowUntilItEndsTheRun) {
    ASSERT_FALSE(screenShowsAPhoto());
    ASSERT_TRUE(command({"-activate"}));
    EXPECT_TRUE(pollUntil(screenShowsAPhoto, 30000)) << "a sample photo fills xscreensaver's window";
    if (!QStandardPaths::findExecutable("xwininfo").isEmpty()) {
        const QString parent = runWindowParent();
        EXPECT_TRUE(parent.contains("Parent window id:") && !parent.contains("(the root window)"))
            << "the run's window is xscreensaver's child: " << parent.toStdString();
    }

    ASSERT_TRUE(command({"-deactivate"}));
    EXPECT_TRUE(pollUntil([] { return !screenShowsAPhoto(); }, 15000)) << "xscreensaver ended the run";
    EXPECT_TRUE(pollUntil([] { return !runGoesOn(); }, 15000)) << "the program ended with the run";
}

}  // namespace
}  // namespace orvia
