// F5 in the configuration window lists the folder again.
#include "saver/config/TfrmMain.h"

#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/FileSource.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>

namespace orvia {
namespace {

QString FolderOf(const QString& name, int count) {
    const QString folder = test::freshFolder(name);
    for (int i = 1; i <= count; ++i) {
        test::writeFile(QStringLiteral("%1/%2.jpg").arg(folder).arg(i), "not decoded by a listing");
    }
    return folder;
}

void PressF5(TfrmMain& window) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

// The focus stays on its file when the same folder comes again, and a new folder
// starts at its first file; a play order built over the old rows is not stepped
// through afterwards.
TEST(FileListRefresh, F5KeepsTheFocusAndTheNextStepFollowsTheNewRows) {
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    StartupFlags::Process() = StartupFlags{};
    RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
    WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
    WriteRegString(kSettingsKey, "LastDir", FolderOf("ten", 10));
    WriteRegString(kSettingsKey, "SlideshowDirection", "0");
    TfrmMain window(RunMode::Configure, false, RegistryStore::current());
    TdmTempDB tables(window.settings(), window.mediaFormats());
    window.attachDataModule(tables);
    window.Setup();
    TKFileDisplayController& grid = window.engine().fileSource()->GridControl();
    ASSERT_EQ(grid.RowCount(), 10);

    ASSERT_TRUE(grid.FocusKey(grid.RowKey(2)));
    const QString focused = grid.RowFilename(2);
    grid.BuildPlayOrder(false);
    PressF5(window);
    EXPECT_EQ(grid.RowFilename(grid.FocusedRow()), focused);

    window.settings().LastDir = FolderOf("three", 3);
    PressF5(window);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.FocusedRow(), 0);
    QStringList stepped;
    for (int step = 0; step < 4; ++step) {
        EXPECT_TRUE(grid.NextInOrder()) << "step " << step;
        stepped << grid.RowFilename(grid.FocusedRow());
    }
    EXPECT_EQ(stepped, QStringList({"1.jpg", "2.jpg", "3.jpg", "1.jpg"}));
}

}  // namespace
}  // namespace orvia
