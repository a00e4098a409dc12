// A screen-saver run whose usual temporary folder was taken by someone else keeps its
// own files in another private folder, never in the folder it was started from.
#include "common/RegistryRoutines.h"
#include "common/SpecialFolders.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/run/RunFlags.h"
#include "saver/run/StartupFlags.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"
#include "tests/saver/startup/FilesShownInRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QImage>

namespace orvia {
namespace {

// Runs in `folder` as its current folder while it lives.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const QString& folder) : saved_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~ScopedCurrentFolder() { QDir::setCurrent(saved_); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    QString saved_;
};

void writeTwoPhotoSettings() {
    const QString photos = test::freshFolder("photos");
    for (const char* name : {"a.jpg", "b.jpg"}) {
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        ASSERT_TRUE(photo.save(photos + "/" + name, "JPG"));
    }
    RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
    WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
    WriteRegString(kSettingsKey, "LastDir", photos);
    WriteRegString(kSettingsKey, "TransEnabled", "FALSE");
    WriteRegString(kSettingsKey, "SlideshowDelay", "0");
    WriteRegString(kSettingsKey, "SlideshowDirection", "0");
}

// Someone else put a file where the usual temporary folder goes; with `noCache` the
// user's cache folder cannot be made either, so that no private folder is left.
TEST(PrivateTempRun, AFileOfTheRunsNameInTheCurrentFolderSurvivesTheRun) {
    ASSERT_NO_FATAL_FAILURE(writeTwoPhotoSettings());
    for (const bool noCache : {false, true}) {
        SCOPED_TRACE(noCache ? "no private folder at all" : "the usual folder taken");
        const QString temp = test::freshFolder("tmp");
        test::ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
        test::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(temp));
        const QString planted = temp + QStringLiteral("/orvia-%1").arg(::getuid());
        test::writeFile(planted, "planted");
        test::ScopedEnv cache("XDG_CACHE_HOME",
                              noCache ? QFile::encodeName(planted + "/cache") : qgetenv("XDG_CACHE_HOME"));

        const QString current = test::freshFolder("current");
        test::writeFile(current + "/~pop.bmp", "the user's own file");
        {
            const ScopedCurrentFolder inCurrent(current);
            ScriptedDialogService dialogs;
            const DialogService::Override guard(dialogs);
            StartupFlags::Process() = StartupFlags{};
            RunFlags::Process() = RunFlags{};
            ProgramWindows windows(RunMode::ScreenSaver, false, RegistryStore::current());
            windows.showMainWindow();
            EXPECT_EQ(test::FilesShownUntilEsc(windows, 2).size(), 2);
        }
        EXPECT_EQ(test::readFile(current + "/~pop.bmp"), "the user's own file");
        EXPECT_EQ(TempFolder().isEmpty(), noCache) << TempFolder().toStdString();
    }
}

}  // namespace
}  // namespace orvia
