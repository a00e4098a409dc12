#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>

namespace orvia {
namespace {

constexpr QSize kPhotoSize(200, 150);

// Small photos of one plain colour each, so the shown photo's area can be counted.
QString PlainPhotoFolder(int count) {
    const QString folder = test::freshFolder(QStringLiteral("plain"));
    for (int i = 0; i < count; ++i) {
        QImage photo(kPhotoSize, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 90, 255, 255));
        photo.save(QDir(folder).filePath(QStringLiteral("photo%1.png").arg(i)), "PNG");
    }
    return folder;
}

// The pixels of the view that show a photo rather than the black background.
int PhotoArea(ImageView& view) {
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int area = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            area += qGray(shown.pixel(x, y)) > 40 ? 1 : 0;
        }
    }
    return area;
}

// A user who enabled only display modes that are not built yet still gets a run that
// keeps to the rules of full screen display: every photo at the scale the user chose,
// and each photo's transition played to its end before the next photo comes.
TEST(DisplayModeRun, AModeNotBuiltYetPlaysAsFullScreenDisplay) {
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    StartupFlags::Process() = StartupFlags{};
    RunFlags::Process() = RunFlags{};
    RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
    WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
    WriteRegString(kSettingsKey, "LastDir", PlainPhotoFolder(3));
    WriteRegString(kSettingsKey, "SlideshowDirection", "0");
    WriteRegString(kSettingsKey, "SlideshowMode", "0100");  // multishow only
    WriteRegString(kSettingsKey, "MemoryWallTransDuration", "3000");
    WriteRegString(kSettingsKey, "TransEnabled", "TRUE");
    WriteRegString(kSettingsKey, "TransDuration", "500");
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    WriteRegString(kSettingsKey, "ImageStretch", "FALSE");
    WriteRegString(kSettingsKey, "ImageShrink", "FALSE");
    WriteRegString(kSettingsKey, "BackgroundColour", "clBlack");
    WriteRegString(kSettingsKey, "BackgroundColour2", "clBlack");

    ProgramWindows windows(RunMode::ScreenSaver, false, RegistryStore::current());
    TdlgScreenSaver& screenSaver = windows.screenSaver();
    ImageView& view = screenSaver.ieSS();
    int transitionsEnded = 0;
    QObject::connect(&view, &ImageView::transitionFinished, [&] { ++transitionsEnded; });
    const auto shownFile = [&] { return windows.engine().fileSource()->currentFile().Filename; };

    screenSaver.show();
    QString first;
    ASSERT_TRUE(test::WaitUntil([&] {
        first = shownFile();
        return view.hasImage() && !RunFlags::Process().loading;
    }));
    ASSERT_TRUE(test::WaitUntil([&] { return transitionsEnded == 1 || shownFile() != first; }));
    EXPECT_EQ(shownFile(), first) << "the next photo came while the first one's transition still ran";
    const int firstArea = PhotoArea(view);

    ASSERT_TRUE(test::WaitUntil([&] { return shownFile() != first; }));
    const QString second = shownFile();
    ASSERT_TRUE(test::WaitUntil([&] { return transitionsEnded == 2 || shownFile() != second; }));
    EXPECT_EQ(shownFile(), second) << "the third photo came while the second one's transition still ran";
    const int secondArea = PhotoArea(view);
    EXPECT_EQ(firstArea, kPhotoSize.width() * kPhotoSize.height()) << "the first photo at actual size";
    EXPECT_EQ(secondArea, kPhotoSize.width() * kPhotoSize.height()) << "the second photo at actual size";
    screenSaver.close();
}

}  // namespace
}  // namespace orvia
