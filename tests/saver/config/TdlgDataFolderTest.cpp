#include "saver/config/TdlgDataFolder.h"

#include "common/PathRoutines.h"
#include "platform/ScriptedDialogService.h"
#include "saver/settings/Folders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace orvia {
namespace {

const QString kNoDirectory = QStringLiteral("Please specify a directory.");

// Each test gets its own local application data, so that the other programs' data
// folders exist only where a test makes them, and answers every dialog by script.
class DataFolderDialogFixture : public ::testing::Test {
protected:
    // Set before any member is made: the dialog reads the folders when it is made.
    DataFolderDialogFixture() { qputenv("XDG_DATA_HOME", QFile::encodeName(test::freshFolder("localdata"))); }
    ~DataFolderDialogFixture() override { qputenv("XDG_DATA_HOME", savedLocalData_); }

    static QString makeFolder(const QString& folder) {
        EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
        return folder;
    }

    // A folder that cannot be created: its parent is a file.
    static QString uncreatableFolder() {
        const QString blocker = test::freshFolder("blocked") + "/file";
        test::writeFile(blocker, "a file where a folder should go");
        return blocker + "/data";
    }

    QStringList informationTexts() const {
        QStringList texts;
        for (const auto& message : dialogs_.messages()) {
            EXPECT_EQ(message.icon, MessageIcon::Information);
            texts.append(message.text);
        }
        return texts;
    }

    ScriptedDialogService dialogs_;
    DialogService::Override guard_{dialogs_};

private:
    QByteArray savedLocalData_ = qgetenv("XDG_DATA_HOME");
};

using DataFolderSelectionTest = DataFolderDialogFixture;

TEST_F(DataFolderSelectionTest, SetDirectorySelectsTheMatchingOption) {
    const struct {
        QString folder;
        DataFolderOption selected;
        QString directory;
    } cases[] = {
        // Compared with the slash added and regardless of case.
        {ExcludeSlash(GetPindleDataFolder()).toUpper(), DataFolderOption::Pindle, GetPindleDataFolder()},
        {GetKestrovaDataFolder(), DataFolderOption::Kestrova, GetKestrovaDataFolder()},
        {DefaultOrviaDataFolder(), DataFolderOption::Orvia, DefaultOrviaDataFolder()},
        {"/srv/photos/Orvia", DataFolderOption::Other, "/srv/photos/Orvia"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.folder.toStdString());
        DataFolderSelection selection;
        selection.SetDirectory(item.folder);
        EXPECT_EQ(selection.Selected(), item.selected);
        EXPECT_EQ(selection.GetDirectory(), item.directory);
        EXPECT_EQ(selection.OtherFolderEditable(), item.selected == DataFolderOption::Other);
    }
}

TEST_F(DataFolderSelectionTest, OtherProgramsOptionsNeedTheirFolders) {
    const DataFolderSelection selection;
    EXPECT_TRUE(selection.IsAvailable(DataFolderOption::Orvia));
    EXPECT_TRUE(selection.IsAvailable(DataFolderOption::Other));
    EXPECT_FALSE(selection.IsAvailable(DataFolderOption::Pindle));
    EXPECT_FALSE(selection.IsAvailable(DataFolderOption::Kestrova));

    makeFolder(GetKestrovaDataFolder());
    EXPECT_FALSE(selection.IsAvailable(DataFolderOption::Pindle));
    EXPECT_TRUE(selection.IsAvailable(DataFolderOption::Kestrova));
}

TEST_F(DataFolderSelectionTest, OkRefusesAnEmptyOtherFolder) {
    DataFolderSelection selection;
    selection.Select(DataFolderOption::Other);
    EXPECT_FALSE(selection.Confirm(nullptr));
    EXPECT_EQ(informationTexts(), QStringList({kNoDirectory}));
}

TEST_F(DataFolderSelectionTest, OkRefusesAFolderThatCannotBeCreated) {
    const QString folder = uncreatableFolder();
    DataFolderSelection selection;
    selection.SetDirectory(folder);
    EXPECT_FALSE(selection.Confirm(nullptr));
    EXPECT_EQ(informationTexts(), QStringList({"An error was encountered creating the folder: \n\n" + folder}));
}

TEST_F(DataFolderSelectionTest, OkCreatesTheChosenFolder) {
    const QString other = test::freshFolder("other") + "/deep/Data";
    for (const QString& folder : {other, DefaultOrviaDataFolder()}) {
        SCOPED_TRACE(folder.toStdString());
        DataFolderSelection selection;
        selection.SetDirectory(folder);
        EXPECT_TRUE(selection.Confirm(nullptr));
        EXPECT_TRUE(QDir(folder).exists());
    }
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_F(DataFolderSelectionTest, BrowseFillsTheBoxUnlessCancelled) {
    const QString chosen = test::freshFolder("browsed");
    DataFolderSelection selection;
    selection.SetDirectory("/srv/old");

    dialogs_.queueDialogResult(std::monostate{});
    EXPECT_FALSE(selection.Browse(nullptr));
    EXPECT_EQ(selection.OtherFolder(), "/srv/old");

    dialogs_.queueDialogResult(chosen);
    EXPECT_TRUE(selection.Browse(nullptr));
    EXPECT_EQ(selection.GetDirectory(), chosen);
}

class TdlgDataFolderTest : public DataFolderDialogFixture {
protected:
    template <typename Widget>
    Widget* control(const char* name) {
        auto* widget = dialog_.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QRadioButton* option(const char* name) { return control<QRadioButton>(name); }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }

    TdlgDataFolder dialog_;
};

TEST_F(TdlgDataFolderTest, ShowsItsTextsAndOptionsInOrder) {
    EXPECT_EQ(dialog_.windowTitle(), "Data Folder");
    EXPECT_EQ(control<QLabel>("lblPrompt")->text(),
              "Select the folder where Orvia should store and retrieve data (file descriptions, favorites lists, etc)");
    EXPECT_EQ(control<QLabel>("lblHint")->text(), "If you are unsure, choose the \"Orvia\" option");

    const QList<QRadioButton*> options = dialog_.findChildren<QRadioButton*>();
    QStringList texts;
    for (const QRadioButton* radio : options) {
        texts.append(radio->text());
    }
    EXPECT_EQ(texts, QStringList(
                         {"Orvia Data Folder", "Pindle Manager Data Folder", "Kestrova Data Folder", "Other Folder:"}));
    EXPECT_EQ(button("btnBrowse")->text(), "Browse...");
    EXPECT_EQ(button("btnOK")->text(), "OK");
    EXPECT_EQ(button("btnCancel")->text(), "Cancel");
    EXPECT_TRUE(control<QLineEdit>("edtFolder")->isReadOnly());
}

TEST_F(TdlgDataFolderTest, FirstStartWithPindleManagerSelectsItsOption) {
    const QString pindle = makeFolder(GetPindleDataFolder());
    dialog_.SetDirectory(pindle);
    dialog_.show();

    EXPECT_TRUE(option("rbPindle")->isEnabled());
    EXPECT_TRUE(option("rbPindle")->isChecked());
    EXPECT_FALSE(option("rbKestrova")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>("edtFolder")->isEnabled());
    EXPECT_FALSE(button("btnBrowse")->isEnabled());

    button("btnOK")->click();
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(dialog_.GetDirectory(), pindle);
}

TEST_F(TdlgDataFolderTest, OtherFolderIsBrowsedAndCheckedBeforeClosing) {
    const QString browsed = test::freshFolder("browsed");
    dialog_.show();
    option("rbOther")->click();
    EXPECT_TRUE(control<QLineEdit>("edtFolder")->isEnabled());
    EXPECT_TRUE(button("btnBrowse")->isEnabled());

    button("btnOK")->click();
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(informationTexts(), QStringList({kNoDirectory}));

    dialogs_.queueDialogResult(browsed);
    button("btnBrowse")->click();
    EXPECT_EQ(control<QLineEdit>("edtFolder")->text(), browsed);
    button("btnOK")->click();
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(dialog_.GetDirectory(), browsed);

    option("rbOrvia")->click();
    EXPECT_FALSE(control<QLineEdit>("edtFolder")->isEnabled());
    EXPECT_FALSE(button("btnBrowse")->isEnabled());
}

// Ask runs the dialog modally; the button is pressed once its event loop runs.
TEST(TdlgDataFolderAsk, OkGivesTheChoiceAndCancelNothing) {
    QWidget owner;
    const auto pressWhenShown = [&owner](const char* name) {
        QTimer::singleShot(0, &owner, [&owner, name] {
            auto* dialog = owner.findChild<TdlgDataFolder*>();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click();
        });
    };
    const QString proposed = test::freshFolder("proposed");

    pressWhenShown("btnOK");
    EXPECT_EQ(TdlgDataFolder::Ask(proposed, &owner), proposed);
    pressWhenShown("btnCancel");
    EXPECT_EQ(TdlgDataFolder::Ask(proposed, &owner), std::nullopt);
}

}  // namespace
}  // namespace orvia
