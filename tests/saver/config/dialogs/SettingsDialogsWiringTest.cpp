/*
 * Drives the configuration window as the program opens it. It checks that the window's buttons
 * open the settings dialogs as modal children of the window, that OK in a dialog writes to the
 * window's settings, and which changes reach the stored settings at once. openWith arms a
 * zero-delay timer before clicking, because the click blocks inside the modal dialog's event loop;
 * the timer fires within that loop and hands the dialog to the answer. Member order matters:
 * freshStart_ is initialised before run_, so the store is reset before the window reads it.
 */
#include "common/PathRoutines.h"
#include "common/RegistryRoutines.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/DialogState.h"
#include "saver/config/DisplayPage.h"
#include "saver/config/TKThumbnailGrid.h"
#include "saver/config/dialogs/TdlgMemoryWallSettings.h"
#include "saver/config/dialogs/TdlgMultiShowSettings.h"
#include "saver/config/dialogs/TdlgOptions.h"
#include "saver/config/dialogs/TdlgPileOfPix.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

namespace orvia {
namespace {

// The configuration window as the program opens it; its buttons open the dialogs.
class SettingsDialogsWiringTest : public ::testing::Test {
protected:
    // SlideshowMode is set before ShowSettings is called, so the pages are shown from this value.
    SettingsDialogsWiringTest() {
        run_.window.show();
        run_.window.settings().SlideshowMode = QStringLiteral("1111");
        run_.window.ShowSettings();
    }

    // Presses `button` and hands the modal dialog it opens to `answer`.
    template <typename Dialog>
    void openWith(QPushButton& button, const std::function<void(Dialog&)>& answer) {
        // If the timer finds no modal dialog of the expected type, ASSERT_NE returns from the
        // lambda, opened stays false and the check after the click fails.
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened = true;
            EXPECT_EQ(dialog->parentWidget(), &run_.window);
            answer(*dialog);
        });
        button.click();
        EXPECT_TRUE(opened);
    }
    // The tests use mode 1 for MultiShow, 2 for PileOfPix and 3 for MemoryWall.
    QPushButton& settingsButton(int mode) { return run_.window.findChild<DisplayPage*>()->settingsButton(mode); }

    // The store is fresh, with the build's program folder, before the window reads it.
    const bool freshStart_ = (test::FreshConfigurationStart(), true);
    ScriptedDialogService dialogs_;
    DialogService::Override guard_{dialogs_};
    test::ConfigurationRun run_;
};

// OK in a dialog changes the window's settings (6 and 250), but the stored value does not become
// 250 until the window's own OK.
TEST_F(SettingsDialogsWiringTest, EffectRowsOpenTheirDialogsOnTheWindowsSettings) {
    openWith<TdlgMultiShowSettings>(settingsButton(1), [](TdlgMultiShowSettings& dialog) {
        dialog.horizontal().setValue(6);
        dialog.okButton().click();
    });
    EXPECT_EQ(run_.window.settings().SSMultiHorz, 6);
    openWith<TdlgPileOfPix>(settingsButton(2), [](TdlgPileOfPix& dialog) {
        dialog.maximumPhotos().setValue(250);
        dialog.okButton().click();
    });
    EXPECT_EQ(run_.window.settings().MaximumPileOfPix, 250);
    EXPECT_FALSE(ReadRegString(kSettingsKey, QStringLiteral("MaximumPileOfPix")) == "250")
        << "saving is left to the window's OK";
}

// With no saved list, every frame starts ticked; only row 1 is kept. Choosing "Fast" sets
// MemoryWallTransDuration to 2000. Frames.dat in DataPath must hold exactly the kept name plus a
// newline, and reopening the dialog must show only that frame.
TEST_F(SettingsDialogsWiringTest, WallDialogKeepsTheChosenFramesForTheNextRun) {
    QStringList listed;
    openWith<TdlgMemoryWallSettings>(settingsButton(3), [&](TdlgMemoryWallSettings& dialog) {
        for (int row = 0; row < dialog.frameList().count(); ++row) {
            listed.append(dialog.frameList().item(row)->data(Qt::UserRole).toString());
            EXPECT_EQ(dialog.frameList().item(row)->checkState(), Qt::Checked) << "no list yet: every frame";
            dialog.frameList().item(row)->setCheckState(row == 1 ? Qt::Checked : Qt::Unchecked);
        }
        dialog.panSpeed().setCurrentText(QStringLiteral("Fast"));
        dialog.okButton().click();
    });
    ASSERT_GE(listed.size(), 2) << "the program folder's frames";
    EXPECT_EQ(run_.window.settings().MemoryWallTransDuration, 2000);
    const QString listFile = run_.window.settings().DataPath + QStringLiteral("Frames.dat");
    EXPECT_EQ(test::readFile(listFile), (listed[1] + u'\n').toUtf8());
    openWith<TdlgMemoryWallSettings>(settingsButton(3), [&](TdlgMemoryWallSettings& dialog) {
        EXPECT_EQ(dialog.frames(), QStringList{listed[1]});
        dialog.cancelButton().click();
    });
}

// While the options dialog is open the window's dialog state is active, and it is inactive again
// after OK. "High (1000 Thumbnails)" must appear as 1000 both in the settings and in the store,
// without the window's OK.
TEST_F(SettingsDialogsWiringTest, AdvancedOptionsHoldTheDialogStateAndSaveAtOnce) {
    auto* advanced = run_.window.findChild<QPushButton*>(QStringLiteral("btnAdvanced"));
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->isEnabled());
    openWith<TdlgOptions>(*advanced, [&](TdlgOptions& dialog) {
        EXPECT_TRUE(run_.window.dialogState().active());
        dialog.diskCache().setCurrentText(QStringLiteral("High (1000 Thumbnails)"));
        dialog.okButton().click();
    });
    EXPECT_FALSE(run_.window.dialogState().active());
    EXPECT_EQ(run_.window.settings().DiskCacheMaxCount, 1000);
    EXPECT_EQ(ReadRegString(kSettingsKey, QStringLiteral("DiskCacheMaxCount")), "1000");
}

// The cache folder is pointed at a fresh folder holding two names of the cache's pattern and
// keep.txt; clearing must remove the first two and leave keep.txt.
TEST_F(SettingsDialogsWiringTest, ClearCacheDeletesTheStoredThumbnailsOnly) {
    auto* grid = run_.window.findChild<TKThumbnailGrid*>();
    ASSERT_NE(grid, nullptr);
    ThumbnailDiskCache& disk = grid->Source().diskCache();
    disk.SetDirectory(test::freshFolder(QStringLiteral("thumbnails")));
    const QString folder = IncludeSlash(disk.Directory());
    for (const char* name : {"~x0_4f2a.jpg", "~x8_99b1.jpg", "keep.txt"}) {
        test::writeFile(folder + QString::fromLatin1(name), "thumbnail");
    }
    auto* advanced = run_.window.findChild<QPushButton*>(QStringLiteral("btnAdvanced"));
    openWith<TdlgOptions>(*advanced, [](TdlgOptions& dialog) {
        dialog.clearCacheButton().click();
        dialog.cancelButton().click();
    });
    EXPECT_FALSE(QFile::exists(folder + "~x0_4f2a.jpg"));
    EXPECT_FALSE(QFile::exists(folder + "~x8_99b1.jpg"));
    EXPECT_TRUE(QFile::exists(folder + "keep.txt"));
    // The streamed text is built only when the assertion fails, that is when the list is not
    // empty, so constFirst always has an element.
    ASSERT_TRUE(dialogs_.messages().isEmpty())
        << "no \"Cache Clear Error!\": " << dialogs_.messages().constFirst().text.toStdString();
}

}  // namespace
}  // namespace orvia
