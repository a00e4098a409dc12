#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/TfrmMain.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/MultishowView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/run/TfrmExFormats.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPushButton>

namespace orvia {
namespace {

// The configuration window's "Multishow" plays the grid in the preview pane, whichever
// display modes are ticked for runs, and stops it when clicked again.
TEST(MultishowCommand, PlaysTheGridInThePreviewUntilClickedAgain) {
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    StartupFlags::Process() = StartupFlags{};
    RunFlags::Process() = RunFlags{};
    const QString folder = test::freshFolder(QStringLiteral("grid"));
    for (int i = 0; i < 3; ++i) {
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 100, 255, 255));
        ASSERT_TRUE(photo.save(QDir(folder).filePath(QStringLiteral("photo%1.png").arg(i)), "PNG"));
    }
    RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
    WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "SlideshowDirection", "0");
    WriteRegString(kSettingsKey, "SlideshowMode", "1000");  // runs play full screen display only
    WriteRegString(kSettingsKey, "SlideshowDelay", "0");
    WriteRegString(kSettingsKey, "SSMultiHorz", "2");
    WriteRegString(kSettingsKey, "SSMultiVert", "2");

    ProgramWindows windows(RunMode::Configure, false, RegistryStore::current());
    windows.showMainWindow();
    TfrmMain& main = windows.frmMain();
    auto* multishow = main.findChild<QPushButton*>(QStringLiteral("btnMultishow"));
    ASSERT_NE(multishow, nullptr);
    ASSERT_TRUE(test::WaitUntil([&] { return StartupFlags::Process().displayInitialised; }));
    FilePresenter& presenter = windows.engine().filePresenter();

    multishow->click();
    ASSERT_TRUE(test::WaitUntil([&] { return presenter.exFormats() && presenter.multishow().grid().cellCount() >= 3; }))
        << "three photos in a grid of four";
    EXPECT_TRUE(multishow->isChecked());
    const MultishowView& grid = *presenter.exFormats()->multiView();
    EXPECT_TRUE(grid.isVisible());
    EXPECT_NE(presenter.exFormats()->parentWidget(), &windows.screenSaver().ieSS()) << "in the preview pane";
    ASSERT_TRUE(test::WaitUntil([&] { return grid.cellImage(2).width() > 0; }));
    QDir().mkpath(QStringLiteral("screenshots"));
    main.grab().save(QStringLiteral("screenshots/multishow-preview.png"));

    multishow->click();
    EXPECT_FALSE(RunFlags::Process().slideshowActive);
    EXPECT_FALSE(grid.isVisible());
    EXPECT_EQ(grid.cellCount(), 0);
    EXPECT_TRUE(test::WaitUntil([&] { return !multishow->isChecked(); }));
}

}  // namespace
}  // namespace orvia
