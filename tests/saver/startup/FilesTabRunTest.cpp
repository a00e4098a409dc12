// A folder chosen on the Files tab of a configuration run is what the next screen-saver
// run plays.
#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/FolderBox.h"
#include "saver/config/SourcePage.h"
#include "saver/config/TfrmMain.h"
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
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QTreeView>

#include <stdexcept>

namespace orvia {
namespace {

// Two photos in the folder and two in a sub-folder, written out of name order.
QString PhotoFolderWithSubFolder() {
    const QString folder = test::freshFolder(QStringLiteral("chosen-photos"));
    for (const char* name : {"inner/c.jpg", "d.jpg", "inner/a.jpg", "b.jpg"}) {
        const QString path = QDir(folder).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        photo.save(path, "JPG");
    }
    return folder;
}

void ClickIndicator(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
}

QAbstractButton& ButtonCalled(QWidget& window, const QString& text) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().remove(u'&') == text) {
            return *button;
        }
    }
    throw std::runtime_error("no button " + text.toStdString());
}

class FilesTabRun : public ::testing::Test {
protected:
    void SetUp() override {
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
        WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
        WriteRegString(kSettingsKey, "LastDir", test::freshFolder(QStringLiteral("first-folder")));
        WriteRegString(kSettingsKey, "SlideshowMode", "1000");
        WriteRegString(kSettingsKey, "TransEnabled", "FALSE");
        WriteRegString(kSettingsKey, "SlideshowDelay", "0");
        WriteRegString(kSettingsKey, "SlideshowDirection", "0");
    }

    static void resetProcessFlags() {
        StartupFlags::Process() = StartupFlags{};
        RunFlags::Process() = RunFlags{};
    }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
};

TEST_F(FilesTabRun, TheFolderChosenInTheFolderBoxIsSavedAndPlayedInNameOrder) {
    const QString folder = PhotoFolderWithSubFolder();
    {
        resetProcessFlags();
        ProgramWindows windows(RunMode::Configure, false, RegistryStore::current());
        windows.showMainWindow();
        SourcePage& files = *windows.frmMain().findChild<SourcePage*>();
        ASSERT_TRUE(files.isVisible()) << "the configuration run opens on the Files tab";

        QTreeView& tree = files.folderBox().folderTree();
        const QModelIndex item = static_cast<QFileSystemModel*>(tree.model())->index(folder);
        ASSERT_TRUE(item.isValid());
        tree.scrollTo(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(item).center());
        ClickIndicator(files.folderBox().chkSubfolders());
        EXPECT_EQ(windows.engine().fileSource()->GridControl().RowCount(), 4);

        QTest::mouseClick(&ButtonCalled(windows.frmMain(), "OK"), Qt::LeftButton);
        EXPECT_FALSE(windows.frmMain().isVisible());
    }
    EXPECT_EQ(ReadRegString(kSettingsKey, "LastDir"), folder);
    EXPECT_EQ(ReadRegString(kSettingsKey, "SubFolders"), "-1");

    resetProcessFlags();
    ProgramWindows windows(RunMode::ScreenSaver, false, RegistryStore::current());
    windows.showMainWindow();
    const QStringList shown = test::FilesShownUntilEsc(windows, 4);
    EXPECT_EQ(shown, (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().constFirst().text.toStdString();
}

}  // namespace
}  // namespace orvia
