#include "common/RegistryRoutines.h"
#include "platform/FileNameBytes.h"
#include "platform/RegistryStore.h"
#include "platform/UserFolders.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <optional>

namespace orvia {
namespace {

// A whole screen-saver run of the real program on the X display the tests run on,
// moved by the X server's own input: the pointer is moved with xdotool.
class ScreenSaverProcessOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty() ||
            QStandardPaths::findExecutable("import").isEmpty()) {
            GTEST_SKIP() << "needs an X display, xdotool and ImageMagick's import";
        }
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
        WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
        WriteRegString(kSettingsKey, "SlideshowDirection", "0");
        WriteRegString(kSettingsKey, "SlideshowDelay", "20");   // the first photo stays a minute
        WriteRegString(kSettingsKey, "SlideshowMode", "1000");  // one photo filling the screen
        xdotool({"mousemove", "100", "100"});
    }

    static void xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.start("xdotool", arguments);
        ASSERT_TRUE(tool.waitForFinished(10000));
    }

    // The screen as the X server shows it now.
    static QImage screen() {
        const QString file = QDir(test::testHome()).filePath("screen.png");
        QProcess import;
        import.start("import", {"-window", "root", file});
        import.waitForFinished(20000);
        return QImage(file);
    }

    static bool coversTheScreenWithAPhoto() {
        const QImage shot = screen();
        if (shot.isNull()) {
            return false;
        }
        // A photo is not one flat colour across the middle of the screen.
        QSet<QRgb> colours;
        for (int x = 0; x < shot.width(); x += shot.width() / 16) {
            colours.insert(shot.pixel(x, shot.height() / 2));
        }
        return colours.size() > 4;
    }

    // Starts a screen-saver run of the real program on the X display; with `configHome`
    // the run keeps its settings store there instead of in the tests' own.
    static void startRun(QProcess& program, const QString& configHome = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        if (!configHome.isEmpty()) {
            environment.insert("XDG_CONFIG_HOME", configHome);
        }
        program.setProcessEnvironment(environment);
        program.start(ORVIA_PROGRAM_DIR "/Orvia.scr", {"/s"});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(pollUntil(coversTheScreenWithAPhoto, 20000)) << "a sample photo covers the screen";
    }

    // Polls the X server, which cannot tell when it has painted.
    static bool pollUntil(const std::function<bool()>& done, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(100);
        }
        return true;
    }
};

TEST_F(ScreenSaverProcessOnX11, PlaysTheSamplesAndEndsWhenThePointerMovesTooFar) {
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(startRun(program));
    xdotool({"mousemove", "105", "100"});
    EXPECT_FALSE(program.waitForFinished(1000)) << "5 pixels are within the sensitivity";
    xdotool({"mousemove", "106", "100"});
    ASSERT_TRUE(program.waitForFinished(10000)) << "6 pixels end the run";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(ReadRegString(kSettingsKey, "FilePosition"), "1") << "the first row was on screen";
}

// Another program holding the settings store's write lock (here a transaction of this
// test process, left open) neither keeps the run's window on the screen nor the run
// from ending: the window goes first, and the position it could not store is logged.
TEST_F(ScreenSaverProcessOnX11, EndsAtOnceWhileAnotherProgramHoldsTheStoresWriteLock) {
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(startRun(program));
    RegistryStore otherProgram(RegistryStore::defaultPath());
    std::optional<RegistryStore::Batch> writeLock(std::in_place, otherProgram);
    ASSERT_TRUE(otherProgram.writeString(RegistryRoot::CurrentUser, "Software\\Other", "Busy", "1"));

    QElapsedTimer sinceTheMove;
    xdotool({"mousemove", "106", "100"});
    sinceTheMove.start();
    EXPECT_TRUE(pollUntil([] { return !coversTheScreenWithAPhoto(); }, 3000))
        << "the window was still on the screen after " << sinceTheMove.elapsed() << " ms";
    EXPECT_TRUE(program.waitForFinished(5000)) << "the run had not ended after " << sinceTheMove.elapsed() << " ms";
    writeLock.reset();
    program.waitForFinished(60000);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("cannot store the file position"));
    EXPECT_EQ(ReadRegString(kSettingsKey, "FilePosition"), "") << "the store was never free during the run's end";
}

// The run holds the keyboard: a key typed on the X server reaches it even while another
// program's window has the input focus, as it keeps it under a window manager that
// refuses the focus to a new window, or without a window manager at all (the tests' X
// server runs without one).
TEST_F(ScreenSaverProcessOnX11, EscEndsTheRunWhileAnotherProgramHasTheFocus) {
    if (QStandardPaths::findExecutable("xmessage").isEmpty()) {
        GTEST_SKIP() << "needs xmessage for a window of another program";
    }
    QProcess otherProgram;
    otherProgram.start("xmessage", {"-title", "orvia-focus-holder", "This window has the focus."});
    ASSERT_TRUE(otherProgram.waitForStarted());
    xdotool({"search", "--sync", "--name", "^orvia-focus-holder$", "windowfocus", "--sync"});
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(startRun(program));
    xdotool({"key", "Escape"});
    EXPECT_TRUE(program.waitForFinished(10000)) << "Esc ends the run";
}

// A picture whose reader crashes on it (ImageMagick's SVG reader on deeply nested groups)
// costs that picture only, again and again; and a picture a run crashed on before is
// skipped from the start.
TEST_F(ScreenSaverProcessOnX11, APictureThatCrashesItsReaderOrCrashedARunBeforeIsSkipped) {
    if (!QFile::exists(ORVIA_PROGRAM_DIR "/imagemagick.so")) {
        GTEST_SKIP() << "the ImageMagick module was not built";
    }
    const QString folder = test::freshFolder("crashing-pictures") + "/";
    for (const char* name : {"a.jpg", "b.jpg"}) {
        ASSERT_TRUE(QFile::copy(ORVIA_PROGRAM_DIR "/Samples/Alpine Lake.jpg", folder + name));
    }
    const int depth = 20000;
    test::writeFile(folder + "deep.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)" +
                                             QByteArray("<g>").repeated(depth) + R"(<rect width="9" height="9"/>)" +
                                             QByteArray("</g>").repeated(depth) + "</svg>");
    const QString crashList = UserFolders::PrivateTemp() + "~crashed.lst";
    test::writeFile(crashList, FileNameToBytes(folder + "b.jpg") + '\0');
    const auto forgetCrashes = qScopeGuard([&] { QFile::remove(crashList); });
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "SlideshowDelay", "0");
    WriteRegString(kSettingsKey, "SlideshowMode", "1000");

    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    ASSERT_NO_FATAL_FAILURE(startRun(program));
    QByteArray log;
    const bool readerCrashedTwice = pollUntil(
        [&] {
            program.waitForReadyRead(100);
            log += program.readAll();
            return log.count("module crashed over the file") >= 2 || program.state() != QProcess::Running;
        },
        60000);
    EXPECT_TRUE(readerCrashedTwice) << log.toStdString();
    ASSERT_EQ(program.state(), QProcess::Running) << "the run goes on\n" << log.toStdString();
    EXPECT_TRUE(log.contains("skipped, as a run crashed while it loaded it: \"" + (folder + "b.jpg").toUtf8()))
        << log.toStdString();
    xdotool({"key", "Escape"});
    EXPECT_TRUE(program.waitForFinished(10000));
}

// A run over a settings store it cannot write, or cannot even open, still plays (with what
// it could read, else the defaults) and puts up no box that would wait for a person.
class StoreThatCannotBeWrittenOnX11 : public ScreenSaverProcessOnX11 {
protected:
    const QString configHome = test::freshFolder("config");
    const QString storeFolder = configHome + "/orvia";

    // Windows of the run that are on screen; a message box would be one more.
    static int visibleWindows(const QProcess& program) {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(program.processId())});
        search.waitForFinished(10000);
        return int(search.readAllStandardOutput().count('\n'));
    }

    void expectPlaysWithoutABox() {
        QProcess program;
        ASSERT_NO_FATAL_FAILURE(startRun(program, configHome));
        EXPECT_EQ(visibleWindows(program), 1) << "only the run's own window";
        xdotool({"key", "Escape"});
        EXPECT_TRUE(program.waitForFinished(10000)) << "Esc ends the run although FilePosition cannot be written";
    }
};

TEST_F(StoreThatCannotBeWrittenOnX11, AStoreThatCannotBeOpenedPlaysTheDefaults) {
    ASSERT_TRUE(QDir().mkpath(storeFolder + "/registry.db")) << "a folder where the store should be";
    expectPlaysWithoutABox();
}

// Read-only files and folders do not stop root, the tests' usual user; immutable ones do.
TEST_F(StoreThatCannotBeWrittenOnX11, AReadOnlyStorePlaysWhatItCouldRead) {
    {
        RegistryStore store(storeFolder + "/registry.db");
        ASSERT_TRUE(
            store.writeString(RegistryRoot::CurrentUser, kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/"));
        ASSERT_TRUE(store.writeString(RegistryRoot::CurrentUser, kSettingsKey, "SlideshowDelay", "20"));
    }
    const auto immutable = [this](const char* flag) {
        QProcess chattr;
        chattr.start("chattr", {flag, storeFolder + "/registry.db", storeFolder});
        return chattr.waitForFinished(10000) && chattr.exitStatus() == QProcess::NormalExit && chattr.exitCode() == 0;
    };
    if (!immutable("+i")) {
        GTEST_SKIP() << "needs chattr and a file system with immutable files to make a store read-only for root";
    }
    const auto writable = qScopeGuard([&] { immutable("-i"); });
    expectPlaysWithoutABox();
}

}  // namespace
}  // namespace orvia
