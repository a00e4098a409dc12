#include "common/ShellRoutines.h"

#include "platform/OrviaError.h"
#include "platform/ScriptedDialogService.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace orvia {
namespace {

using test::freshFolder;
using test::writeFile;
using test::writeRecorderScript;

// Waits, at most ten seconds, for a file to appear in its folder.
bool waitForFile(const QString& path) {
    QFileSystemWatcher watcher({QFileInfo(path).path()});
    QEventLoop loop;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        if (QFileInfo::exists(path)) {
            loop.quit();
        }
    });
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    if (!QFileInfo::exists(path)) {
        loop.exec();
    }
    return QFileInfo::exists(path);
}

// Each test runs with stub xdg-open and lp first on PATH and with a working folder of
// its own, where a command smuggled into a name would leave its mark.
class ShellRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        writeRecorderScript(stubs + "/xdg-open", stubs + "/xdg-open.args");
        writeRecorderScript(stubs + "/lp", stubs + "/lp.args");
        qputenv("PATH", QFile::encodeName(stubs + ":/usr/bin:/bin"));
        QDir::setCurrent(work);
    }

    void TearDown() override {
        qputenv("PATH", savedPath);
        QDir::setCurrent(savedCurrent);
    }

    // The arguments a stub program received.
    QStringList argumentsOf(const QString& program) {
        const QString record = stubs + "/" + program + ".args";
        if (!waitForFile(record)) {
            ADD_FAILURE() << program.toStdString() << " was not started";
            return {};
        }
        QStringList lines = QString::fromUtf8(test::readFile(record)).split('\n');
        lines.removeLast();
        QFile::remove(record);
        return lines;
    }

    void expectNothingSmuggledRan() const {
        EXPECT_FALSE(QFileInfo::exists(work + "/pwned"));
        EXPECT_FALSE(QFileInfo::exists(stubs + "/pwned"));
    }

    void hidePrograms() { qputenv("PATH", QFile::encodeName(freshFolder("empty-path"))); }

    QByteArray savedPath = qgetenv("PATH");
    QString savedCurrent = QDir::currentPath();
    QString stubs = freshFolder("stubs");
    QString work = freshFolder("work");
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
};

TEST_F(ShellRoutines, TargetsReachTheDesktopAsOneUntouchedArgument) {
    const QString hostileFile = work + "/a b;$(touch pwned)'\".jpg";
    writeFile(hostileFile, "x");
    QDir(work).mkdir("dir `touch pwned`");
    writeFile(work + "/-n.jpg", "x");
    // Files on FAT sticks carry the execute bit but are still documents.
    const QString markedDocument = work + "/marked.jpg";
    writeFile(markedDocument, "x");
    QFile::setPermissions(markedDocument, QFile::permissions(markedDocument) | QFileDevice::ExeOwner);
    const QString address = "https://example.com/a b;$(touch pwned)'\"&x=`touch pwned`|touch pwned";

    struct Case {
        QString file;
        QString parameters;
        int verb;
        QString expected;
    };
    const QList<Case> cases{
        {hostileFile, {}, ShellVerbOpen, hostileFile},
        {work + "/dir `touch pwned`", {}, ShellVerbExplore, work + "/dir `touch pwned`"},
        {address, {}, ShellVerbOpen, address},
        {{}, address, ShellVerbOpen, address},
        {"-n.jpg", {}, ShellVerbOpen, work + "/-n.jpg"},
        {markedDocument, "--flag", ShellVerbOpen, markedDocument},
    };
    for (const Case& check : cases) {
        ShellOpen(nullptr, check.file, check.parameters, check.verb);
        EXPECT_EQ(argumentsOf("xdg-open"), QStringList{check.expected}) << check.expected.toStdString();
    }
    expectNothingSmuggledRan();
}

TEST_F(ShellRoutines, PrintingHandsTheFileToLp) {
    const QString file = work + "/page $(touch pwned).txt";
    writeFile(file, "x");
    ShellOpen(nullptr, file, {}, ShellVerbPrint);
    EXPECT_EQ(argumentsOf("lp"), QStringList{file});
    expectNothingSmuggledRan();
}

TEST_F(ShellRoutines, AProgramRunsWithItsParametersSplitLikeACommandLine) {
    const QString program = work + "/tool";
    writeRecorderScript(program, work + "/tool.args");
    ShellOpen(nullptr, program, "\"one two\" three '$(touch pwned)'", ShellVerbOpen);

    ASSERT_TRUE(waitForFile(work + "/tool.args"));
    EXPECT_EQ(QString::fromUtf8(test::readFile(work + "/tool.args")), "one two\nthree\n'$(touch\npwned)'\n");
    expectNothingSmuggledRan();
}

TEST_F(ShellRoutines, FailuresRaiseWithTheSystemsReason) {
    const QString missing = work + "/missing.jpg";
    QDir(work).mkdir("folder");
    struct Case {
        QString file;
        int verb;
        QString reason;
    };
    const QList<Case> cases{
        {missing, ShellVerbOpen, "No such file or directory"},
        {missing, ShellVerbExplore, "No such file or directory"},
        {missing, ShellVerbPrint, "No such file or directory"},
        {work + "/folder", ShellVerbPrint, "Is a directory"},
        {work, 7, "7"},
    };
    for (const Case& check : cases) {
        try {
            ShellOpen(nullptr, check.file, {}, check.verb);
            ADD_FAILURE() << "no error for " << check.file.toStdString();
        } catch (const OrviaError& error) {
            EXPECT_TRUE(error.message().contains(check.reason)) << error.message().toStdString();
        }
        EXPECT_FALSE(TryShellOpen(nullptr, check.file, {}, check.verb));
    }

    hidePrograms();
    try {
        ShellOpen(nullptr, work, {}, ShellVerbExplore);
        ADD_FAILURE() << "no error without xdg-open";
    } catch (const OrviaError& error) {
        EXPECT_EQ(error.message(), "Cannot start xdg-open: No such file or directory");
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ShellRoutines, TheBrowserGetsTheAddressOrTheUserIsWarned) {
    OpenInBrowser(nullptr, "https://example.com/?q=a b");
    EXPECT_EQ(argumentsOf("xdg-open"), QStringList{"https://example.com/?q=a b"});
    EXPECT_TRUE(dialogs.messages().isEmpty());

    hidePrograms();
    OpenInBrowser(nullptr, "https://example.com/");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.messages()[0].text, "Error encountered launching your web browser");
}

}  // namespace
}  // namespace orvia
