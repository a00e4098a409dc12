// The order in which a screen-saver run really shows the files of a folder.
#include "common/NaturalOrder.h"
#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/run/FileSource.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"
#include "tests/saver/startup/FilesShownInRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>

#include <algorithm>
#include <random>

namespace orvia {
namespace {

// The names of the files as a person sorts them, written to disk in another order.
const QStringList kSortedNames{"IMG_1.jpg",  "img_2.jpg",  "IMG_3.jpg",  "IMG_9.jpg",
                               "IMG_10.jpg", "img_11.jpg", "IMG_12.jpg", "IMG_100.jpg"};

QString PhotoFolder() {
    const QString folder = test::freshFolder(QStringLiteral("named"));
    QStringList written = kSortedNames;
    std::reverse(written.begin(), written.end());
    for (const QString& name : written) {
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        photo.save(QDir(folder).filePath(name), "JPG");
    }
    return folder;
}

class PlayOrderRun : public ::testing::Test {
protected:
    void SetUp() override {
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
        WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
        WriteRegString(kSettingsKey, "LastDir", PhotoFolder());
        WriteRegString(kSettingsKey, "SlideshowMode", "1000");
        WriteRegString(kSettingsKey, "TransEnabled", "FALSE");
        WriteRegString(kSettingsKey, "SlideshowDelay", "0");
    }

    // A screen-saver run of the stored settings: the files it shows, in the order shown,
    // until `count` were shown; then Esc ends it. `random` replaces the random numbers
    // of the play order when given.
    QStringList filesShown(int count, const PlayOrder::RandomSource& random = {}) {
        StartupFlags::Process() = StartupFlags{};
        RunFlags::Process() = RunFlags{};
        ProgramWindows windows(RunMode::ScreenSaver, false, RegistryStore::current());
        FileSource& source = *windows.engine().fileSource();
        if (random) {
            source.GridControl().setRandomSource(random);
        }
        windows.screenSaver().show();
        return test::FilesShownUntilEsc(windows, count);
    }

    static PlayOrder::RandomSource seeded(unsigned seed) {
        auto engine = std::make_shared<std::mt19937>(seed);
        return [engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*engine); };
    }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
};

// In order the run follows the file list, which starts sorted by name; it resumes
// after the row it last showed, counted in that list, and stores where it ended.
TEST_F(PlayOrderRun, InOrderFollowsTheListSortedByNameAndResumesInIt) {
    WriteRegString(kSettingsKey, "SlideshowDirection", "0");
    struct Case {
        const char* filePosition;
        int firstRow;
    };
    for (const Case& c : {Case{"-1", 0}, Case{"3", 3}}) {
        WriteRegString(kSettingsKey, "FilePosition", c.filePosition);
        const QStringList expected = kSortedNames.mid(c.firstRow) + kSortedNames.mid(0, c.firstRow);
        const QStringList shown = filesShown(int(kSortedNames.size()) + 1);
        EXPECT_EQ(shown.mid(0, kSortedNames.size()), expected) << "from position " << c.filePosition;
        EXPECT_EQ(shown.last(), expected.first()) << "the order starts over";
        EXPECT_EQ(ReadRegString(kSettingsKey, "FilePosition"), QString::number(c.firstRow + 1))
            << "the next run starts after the last shown row";
    }
}

// Random is the stored default: every file once per pass, in an order that changes
// with the random numbers.
TEST_F(PlayOrderRun, RandomOrderShufflesEveryFileOncePerRun) {
    RegistryStore::current().deleteValue(RegistryRoot::CurrentUser, kSettingsKey, "SlideshowDirection");
    const int files = int(kSortedNames.size());
    const QStringList first = filesShown(files, seeded(1));
    const QStringList second = filesShown(files, seeded(2));
    for (const QStringList& shown : {first, second}) {
        QStringList each = shown;
        std::sort(each.begin(), each.end(), NaturalOrder());
        EXPECT_EQ(each, kSortedNames) << shown.join(u' ').toStdString();
    }
    EXPECT_NE(first, second);
    EXPECT_NE(first, kSortedNames);
}

}  // namespace
}  // namespace orvia
