#include "platform/AutostartEntry.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace orvia {
namespace {

// The entry is launched as the desktop launches it (GLib's "gio launch"): the program
// gets exactly its arguments, whatever characters the names hold. (GLib looks for the
// program before it expands "%" codes, so a "%" in the program's own folder would not be
// found; the arguments may hold one.)
TEST(AutostartEntryTest, TheDesktopStartsTheProgramWithExactlyItsArguments) {
    if (QStandardPaths::findExecutable("gio").isEmpty())
        GTEST_SKIP() << "needs gio (libglib2.0-bin) to launch a desktop entry";
    const QString folder = test::freshFolder("odd $name \"quoted\" `tick` back\\slash");
    const QString program = folder + "/record args";
    const QString record = folder + "/args.txt";
    test::writeFile(
        program,
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList arguments{"/s", "two words", "$HOME", "50%", "a\"b", "c\\d"};

    QString error;
    ASSERT_TRUE(AutostartEntry::Write("orvia-test", "Orvia test", program, arguments, error)) << error.toStdString();
    ASSERT_TRUE(AutostartEntry::Exists("orvia-test"));
    QFileSystemWatcher watcher({folder});
    QSignalSpy folderChanged(&watcher, &QFileSystemWatcher::directoryChanged);
    QProcess launch;
    launch.start("gio", {"launch", AutostartEntry::Path("orvia-test")});
    ASSERT_TRUE(launch.waitForFinished(10000));
    ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    const QString output = program + ".out";
    // gio starts the program and returns without waiting for it.
    while (!QFile::exists(output) && folderChanged.wait(10000)) {}
    EXPECT_EQ(QString::fromUtf8(test::readFile(output)), arguments.join('\n') + '\n');

    EXPECT_TRUE(AutostartEntry::Remove("orvia-test"));
    EXPECT_FALSE(AutostartEntry::Exists("orvia-test"));
    EXPECT_TRUE(AutostartEntry::Remove("orvia-test")) << "gone already";
}

}  // namespace
}  // namespace orvia
