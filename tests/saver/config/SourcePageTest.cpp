// The Files tab of the configuration window: choosing the folder, its sub-folders, the
// file types and the source, driven through the page's own controls.
#include "saver/config/SourcePage.h"

#include "common/RegistryRoutines.h"
#include "platform/FileNameBytes.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/DescriptionBox.h"
#include "saver/config/FavoritesButtons.h"
#include "saver/config/FolderBox.h"
#include "saver/config/TfrmMain.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/library/FavoritesListFile.h"
#include "saver/library/PlaylistModel.h"
#include "saver/library/TFileRecord.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/FileSource.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/settings/SettingsTable.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

namespace orvia {
namespace {

void WritePhoto(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QImage photo(32, 24, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(path, "JPG")) << path.toStdString();
}

// A folder with two photos and a text file (not listed while text files are off, as
// they are at first), and a sub-folder with one more photo.
QString PhotoFolder() {
    const QString folder = test::freshFolder(QStringLiteral("photos"));
    WritePhoto(folder + "/b.jpg");
    WritePhoto(folder + "/a.jpg");
    test::writeFile(folder + "/notes.txt", "a text file");
    WritePhoto(folder + "/inner/c.jpg");
    return folder;
}

// A photo under a name that is any bytes, as a Linux file name may be.
void WritePhotoNamed(const QByteArray& path) {
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&jpeg, "JPG"));
    QFile file;
    ASSERT_TRUE(OpenFileByName(file, FileNameFromBytes(path), QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(jpeg.data());
}

// Clicks a tick box or radio button on its indicator: its middle may lie beyond its text.
void ClickIndicator(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
}

class SourcePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::FreshConfigurationStart();
        WriteRegString(kSettingsKey, "LastDir", test::freshFolder(QStringLiteral("empty-start")));
        WriteRegString(kSettingsKey, "SubFolders", "0");
        // Favorites lists and descriptions of earlier tests stay out of the way.
        WriteRegString(kSettingsKey, "DataPath", test::freshFolder(QStringLiteral("data")));
        run.emplace();
        run->window.show();
    }

    using Run = test::ConfigurationRun;

    SourcePage& page() { return *run->window.findChild<SourcePage*>(); }
    FileSource& source() { return *run->window.engine().fileSource(); }

    // The file names the list shows, in its order.
    QStringList listed() {
        QStringList names;
        TFileRecord record;
        for (int row = 0; row < source().GridControl().RowCount(); ++row) {
            if (source().records().SetFileRecordByNode(record, row)) {
                names.append(record.Filename);
            }
        }
        return names;
    }

    // Clicks the folder's item in the folder tree, as the user does.
    void clickInTree(const QString& folder) {
        QTreeView& tree = page().folderBox().folderTree();
        const QModelIndex index = static_cast<QFileSystemModel*>(tree.model())->index(folder);
        ASSERT_TRUE(index.isValid()) << folder.toStdString();
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
    }

    // Drags `files` over the file grid to `point` and drops them there, as a file
    // manager does; the action the drag cursor offered.
    Qt::DropAction dropOnGrid(const QStringList& files, QPoint point) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& file : files) {
            urls.append(LocalFileUrl(file));
        }
        mime.setUrls(urls);
        QWidget* viewport = page().grdFiles().viewport();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(point, offered, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(point, offered, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        return enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
    }

    QPoint middleOfRow(int row) {
        QTableView& grid = page().grdFiles();
        return grid.visualRect(grid.model()->index(row, PlaylistModel::colFilename)).center();
    }

    // The full names of the favorites list, in its order.
    QStringList favorites() {
        QStringList names;
        TFileRecord record;
        for (int row = 0; row < source().GridControl().RowCount(); ++row) {
            if (source().records().SetFileRecordByNode(record, row)) {
                names.append(record.FullName);
            }
        }
        return names;
    }

    // The favorites source showing a list of `names` in the folder of the box.
    void favoritesOf(const QStringList& names) {
        ClickIndicator(page().rdbFavorites());
        for (const QString& name : names) {
            source().bookmarks().favorites().AddFileToFavorites(settings().LastDir + "/" + name, -1, false);
        }
    }

    // Which of the favorites buttons are enabled, in panel order.
    std::vector<bool> enabledButtons() {
        FavoritesButtons& buttons = page().favoritesButtons();
        return {buttons.btnPromote().isEnabled(), buttons.btnDemote().isEnabled(), buttons.btnRemove().isEnabled(),
                buttons.btnUpdate().isEnabled(), buttons.btnClearAll().isEnabled()};
    }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    std::optional<Run> run;
    TSettings& settings() { return run->window.settings(); }
};

TEST_F(SourcePageTest, AFolderClickedInTheTreeIsListedAndItsSubFoldersOnTheirTick) {
    const QString folder = PhotoFolder();
    ASSERT_NO_FATAL_FAILURE(clickInTree(folder));
    EXPECT_EQ(page().folderBox().edtDirectory().text(), folder);
    EXPECT_EQ(settings().LastDir, folder);
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg"}));

    QCheckBox& subFolders = page().folderBox().chkSubfolders();
    ClickIndicator(subFolders);
    EXPECT_TRUE(settings().SubFolders);
    EXPECT_TRUE(listed().contains("c.jpg")) << listed().join(u' ').toStdString();
    ClickIndicator(subFolders);
    EXPECT_FALSE(settings().SubFolders);
    EXPECT_FALSE(listed().contains("c.jpg"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SourcePageTest, BrowseStartsAtTheBoxFolderAndListsTheChosenOne) {
    const QString first = settings().LastDir;
    const QString chosen = PhotoFolder();
    QPushButton& browse = page().folderBox().btnDirBrowse();

    dialogs.queueDialogResult(std::monostate{});
    QTest::mouseClick(&browse, Qt::LeftButton);
    EXPECT_EQ(page().folderBox().edtDirectory().text(), first) << "a cancelled dialog changes nothing";
    EXPECT_TRUE(listed().isEmpty());

    dialogs.queueDialogResult(chosen);
    QTest::mouseClick(&browse, Qt::LeftButton);
    EXPECT_EQ(dialogs.dialogTitles(), QList<QString>(2, "Choose a folder containing multimedia files:"));
    EXPECT_EQ(page().folderBox().edtDirectory().text(), chosen);
    EXPECT_EQ(settings().LastDir, chosen);
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(source().currentFile().Filename, "a.jpg") << "the first file of the new folder is shown";
}

TEST_F(SourcePageTest, ABrowsedPathThatIsNoFolderIsRefusedAndThePickerOpensAgain) {
    const QString chosen = PhotoFolder();
    const QString typed = chosen + "/no such folder";
    dialogs.queueDialogResult(typed);
    dialogs.queueDialogResult(chosen);
    QTest::mouseClick(&page().folderBox().btnDirBrowse(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().text, "\"" + typed + "\" is an invalid path");
    EXPECT_EQ(dialogs.dialogTitles().size(), 2);
    EXPECT_EQ(settings().LastDir, chosen);
}

TEST_F(SourcePageTest, AFolderTypedIntoTheBoxWaitsForSomethingToListIt) {
    const QString folder = PhotoFolder();
    QLineEdit& box = page().folderBox().edtDirectory();
    box.selectAll();
    QTest::keyClicks(&box, folder);
    EXPECT_EQ(settings().LastDir, folder);
    EXPECT_TRUE(listed().isEmpty());
    ClickIndicator(page().folderBox().chkSubfolders());
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
}

TEST_F(SourcePageTest, TheFileTypesMenuShowsTheSwitchesAndListsAgainWithTheNewFilter) {
    dialogs.queueDialogResult(PhotoFolder());
    QTest::mouseClick(&page().folderBox().btnDirBrowse(), Qt::LeftButton);
    ASSERT_EQ(listed().size(), 2);

    QMenu& menu = *page().btnFileTypes().menu();
    emit menu.aboutToShow();
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        captions.append(action->text());
        EXPECT_TRUE(action->isCheckable());
    }
    EXPECT_EQ(captions, (QStringList{"Image Files", "Video Files", "Sound Files", "Text Files", "Other Files"}));
    ASSERT_TRUE(menu.actions().at(0)->isChecked());
    ASSERT_FALSE(menu.actions().at(3)->isChecked());

    menu.actions().at(3)->trigger();
    EXPECT_TRUE(settings().formats.TextOn);
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg", "notes.txt"}));
    emit menu.aboutToShow();
    menu.actions().at(0)->trigger();
    EXPECT_FALSE(settings().formats.ImageOn);
    EXPECT_EQ(listed(), QStringList{"notes.txt"});
    emit menu.aboutToShow();
    EXPECT_FALSE(menu.actions().at(0)->isChecked()) << "the menu is built again from the settings";
    EXPECT_TRUE(menu.actions().at(3)->isChecked());
}

TEST_F(SourcePageTest, SwitchingTheSourceShowsItsControlsAndListsAnUnlistedFolderOnTheWayBack) {
    SourcePage& files = page();
    ASSERT_TRUE(files.rdbFolder().isChecked());
    ClickIndicator(files.rdbFavorites());
    EXPECT_EQ(settings().Mode, SourcePage::kFavoritesMode);
    EXPECT_FALSE(files.folderBox().isEnabled());
    EXPECT_FALSE(files.btnFileTypes().isVisibleTo(&files));

    // The folder gets photos meanwhile; its table held fewer than two rows, so coming back lists it.
    const QString folder = settings().LastDir;
    WritePhoto(folder + "/b.jpg");
    WritePhoto(folder + "/a.jpg");
    files.SetTabToMode(SourcePage::kFolderMode);
    EXPECT_TRUE(files.rdbFolder().isChecked());
    EXPECT_EQ(settings().Mode, SourcePage::kFolderMode);
    EXPECT_TRUE(files.folderBox().isEnabled());
    EXPECT_TRUE(files.btnFileTypes().isVisibleTo(&files));
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg"}));
}

TEST_F(SourcePageTest, TheStoredSourceFolderAndTickAreShownAtStart) {
    run->window.close();
    run.reset();
    const QString folder = PhotoFolder();
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "SubFolders", "-1");
    WriteRegString(kSettingsKey, "Mode", "4");
    StartupFlags::Process() = StartupFlags{};
    run.emplace();
    run->window.show();
    SourcePage& files = page();
    EXPECT_EQ(files.folderBox().edtDirectory().text(), folder);
    EXPECT_TRUE(files.folderBox().chkSubfolders().isChecked());
    EXPECT_TRUE(files.rdbFavorites().isChecked());
    EXPECT_FALSE(files.folderBox().isEnabled());
}

TEST_F(SourcePageTest, TheFavoritesButtonsActOnTheListAndFollowTheSelection) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        WritePhoto(settings().LastDir + "/" + name);
    }
    favoritesOf({"a.jpg", "b.jpg", "c.jpg"});
    FavoritesButtons& buttons = page().favoritesButtons();
    ASSERT_TRUE(buttons.isVisibleTo(&page()));
    ASSERT_EQ(listed(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    TKFileDisplayController& grid = source().GridControl();

    grid.FirstRow();
    EXPECT_EQ(enabledButtons(), (std::vector<bool>{false, true, true, true, true})) << "the first row cannot go up";
    QTest::mouseClick(&buttons.btnDemote(), Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"b.jpg", "a.jpg", "c.jpg"}));
    EXPECT_EQ(grid.CurrentIndex(), 1) << "the focus moves with the file";
    EXPECT_EQ(enabledButtons(), (std::vector<bool>{true, true, true, true, true}));
    QTest::mouseClick(&buttons.btnDemote(), Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"b.jpg", "c.jpg", "a.jpg"}));
    EXPECT_EQ(enabledButtons(), (std::vector<bool>{true, false, true, true, true})) << "the last row cannot go down";
    QTest::mouseClick(&buttons.btnPromote(), Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"b.jpg", "a.jpg", "c.jpg"}));

    grid.SelectAll();
    EXPECT_EQ(enabledButtons(), (std::vector<bool>{false, false, true, true, true})) << "moving takes one row";
    grid.ClearSelection();
    EXPECT_FALSE(buttons.btnRemove().isEnabled());
    grid.GotoIndex(1);
    QTest::mouseClick(&buttons.btnRemove(), Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"b.jpg", "c.jpg"}));

    QFile::remove(settings().LastDir + "/c.jpg");
    QTest::mouseClick(&buttons.btnUpdate(), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{"b.jpg"}) << "a file that is gone leaves the list";

    QTest::mouseClick(&buttons.btnClearAll(), Qt::LeftButton);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(enabledButtons(), (std::vector<bool>(5, false)));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().constFirst().text.toStdString();
}

TEST_F(SourcePageTest, TheChooserShowsTheListsAndLoadsTheOneChosen) {
    const QString folder = settings().LastDir;
    WritePhoto(folder + "/a.jpg");
    WritePhoto(folder + "/b.jpg");
    const QString holiday = folder + "/Holiday.fvt";
    ASSERT_TRUE(FavoritesListFile::write(holiday, {folder + "/b.jpg", folder + "/a.jpg"}));
    favoritesOf({});
    source().bookmarks().AddtoBookmarkListAndPosition(holiday);
    source().bookmarks().SetToDefaultBookmark();
    page().ShowSettings();

    QComboBox& chooser = page().cmbBookmarkFile();
    ASSERT_TRUE(chooser.isEnabled());
    ASSERT_EQ(chooser.count(), 2);
    EXPECT_EQ(chooser.itemText(1), "Holiday (2)");

    chooser.setCurrentIndex(1);
    emit chooser.activated(1);
    EXPECT_EQ(listed(), (QStringList{"b.jpg", "a.jpg"})) << "the list shows in its own order";
    EXPECT_EQ(chooser.itemText(0), "Holiday (2)") << "the chosen list goes first";
    EXPECT_EQ(chooser.currentIndex(), 0);
    EXPECT_EQ(source().currentFile().Filename, "b.jpg");
}

TEST_F(SourcePageTest, FavoritesAddsTheSelectedFilesOfTheFolderToTheCurrentList) {
    for (const char* name : {"c.jpg", "a.jpg", "b.jpg"}) {
        WritePhoto(settings().LastDir + "/" + name);
    }
    ClickIndicator(page().folderBox().chkSubfolders());
    ASSERT_EQ(listed(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    TKFileDisplayController& grid = source().GridControl();
    QItemSelectionModel& selection = grid.selectionModel();
    selection.clearSelection();
    for (const int row : {2, 0}) {
        selection.select(grid.model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QTest::mouseClick(&page().btnAddToFavorites(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    selection.clearSelection();
    QTest::mouseClick(&page().btnAddToFavorites(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().constFirst().text, "You have not selected any files!");

    ClickIndicator(page().rdbFavorites());
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "c.jpg"})) << "in the order of the folder list";
}

// The "File.." menu's command of that caption.
QAction& ListCommand(SourcePage& files, const QString& caption) {
    QMenu& menu = *files.btnFileMenu().menu();
    emit menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        if (action->text() == caption) {
            return *action;
        }
    }
    throw std::runtime_error("no command " + caption.toStdString());
}

TEST_F(SourcePageTest, TheFileMenuMakesSavesMergesAndDeletesLists) {
    const QString folder = settings().LastDir;
    WritePhoto(folder + "/a.jpg");
    WritePhoto(folder + "/b.jpg");
    const QString holiday = folder + "/Holiday.fvt";
    ASSERT_TRUE(FavoritesListFile::write(holiday, {folder + "/b.jpg"}));
    favoritesOf({});
    SourcePage& files = page();
    QStringList captions;
    for (const QAction* action : files.btnFileMenu().menu()->actions()) {
        captions.append(action->text());
    }
    EXPECT_EQ(captions, (QStringList{"Save Favorites List", "Save Favorites List as...", "", "New Favorites List",
                                     "Open Favorites List...", "Merge Favorites List with...", "",
                                     "Delete Current Favorites List"}));

    ListCommand(files, "New Favorites List").trigger();
    EXPECT_EQ(files.cmbBookmarkFile().currentText(), BookmarkChooser::kNewListPlaceholder);
    EXPECT_FALSE(ListCommand(files, "Delete Current Favorites List").isEnabled()) << "a new list has no file";
    source().bookmarks().favorites().AddFileToFavorites(folder + "/a.jpg", -1, false);

    const QString mine = folder + "/Mine.fvt";
    dialogs.queueDialogResult(mine);
    ListCommand(files, "Save Favorites List").trigger();
    EXPECT_EQ(FavoritesListFile::read(mine), QStringList{folder + "/a.jpg"});
    EXPECT_EQ(files.cmbBookmarkFile().currentText(), "Mine (1)");

    dialogs.queueDialogResult(holiday);
    ListCommand(files, "Merge Favorites List with...").trigger();
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg"}));

    dialogs.queueDialogResult(holiday);
    ListCommand(files, "Open Favorites List...").trigger();
    EXPECT_EQ(FavoritesListFile::read(mine), (QStringList{folder + "/a.jpg", folder + "/b.jpg"}))
        << "the merged list was saved before the next one opened";
    EXPECT_EQ(listed(), QStringList{"b.jpg"});
    EXPECT_EQ(files.cmbBookmarkFile().currentText(), "Holiday (1)");

    ListCommand(files, "Delete Current Favorites List").trigger();
    EXPECT_FALSE(QFileInfo::exists(holiday));
    EXPECT_EQ(files.cmbBookmarkFile().currentText(), "Mine (2)") << "the next list takes its place";
    EXPECT_EQ(listed(), (QStringList{"a.jpg", "b.jpg"}));
}

TEST_F(SourcePageTest, TheDescriptionBoxIsShownWhileACaptionLineShowsTheDescription) {
    SourcePage& files = page();
    EXPECT_FALSE(files.descriptionBox().isVisibleTo(&files)) << "no caption line shows descriptions at first";
    struct Case {
        int top;
        int bottom;
        bool shown;
    };
    for (const Case& c : {Case{4, 0, true}, Case{1, 4, true}, Case{4, 4, true}, Case{3, 2, false}, Case{0, 0, false}}) {
        files.ShowDescriptionBox(c.top, c.bottom);
        EXPECT_EQ(files.descriptionBox().isVisibleTo(&files), c.shown) << c.top << " " << c.bottom;
    }
}

TEST_F(SourcePageTest, ADescriptionTypedForTheSelectedFileIsStoredWhenTheBoxIsLeft) {
    WritePhoto(settings().LastDir + "/a.jpg");
    WritePhoto(settings().LastDir + "/b.jpg");
    ClickIndicator(page().folderBox().chkSubfolders());
    ASSERT_EQ(source().currentFile().Filename, "a.jpg");
    page().ShowDescriptionBox(4, 0);
    // Focus moves only within the active window.
    run->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&run->window));
    QPlainTextEdit& box = page().descriptionBox().memDescription();
    box.setFocus();
    QTest::keyClicks(&box, " A day, \"at\" sea ");
    page().chkPreview().setFocus();
    const QString fullName = source().currentFile().FullName;
    EXPECT_EQ(source().descriptions()->ReadDescriptionLines(fullName), QStringList{" A day, \"at\" sea "});
    EXPECT_FALSE(box.document()->isModified());

    source().GridControl().GotoIndex(1);
    EXPECT_TRUE(box.toPlainText().isEmpty()) << "the next file has no description";
    source().GridControl().GotoIndex(0);
    EXPECT_EQ(box.toPlainText(), " A day, \"at\" sea ");

    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    page().chkPreview().setFocus();
    EXPECT_TRUE(source().descriptions()->ReadDescriptionLines(fullName).isEmpty()) << "an empty box deletes it";
    EXPECT_FALSE(test::readFile(source().descriptions()->path()).contains("a.jpg"));

    box.setFocus();
    QTest::keyClicks(&box, QString(300, u'x'));
    EXPECT_EQ(box.toPlainText().size(), DescriptionBox::kMaxLength);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().constFirst().text.toStdString();
}

}  // namespace
}  // namespace orvia

namespace orvia {
namespace {

// A file manager's drop onto the list: the files join the favorites list in front of the
// row under the pointer, a folder with its own visible files only, and names that are
// not UTF-8 keep their bytes.
TEST_F(SourcePageTest, FilesDroppedOnTheFavoritesListJoinItBeforeTheRowUnderThePointer) {
    const QString folder = settings().LastDir;
    WritePhoto(folder + "/a.jpg");
    WritePhoto(folder + "/b.jpg");
    const QByteArray oddName = QFile::encodeName(folder) + "/caf\xe9.jpg";
    ASSERT_NO_FATAL_FAILURE(WritePhotoNamed(oddName));
    const QString dropped = test::freshFolder(QStringLiteral("dropped"));
    WritePhoto(dropped + "/d.jpg");
    WritePhoto(dropped + "/c.jpg");
    WritePhoto(dropped + "/.hidden.jpg");
    WritePhoto(dropped + "/inner/e.jpg");
    favoritesOf({"a.jpg", "b.jpg"});
    ASSERT_EQ(listed(), (QStringList{"a.jpg", "b.jpg"}));

    const QString odd = FileNameFromBytes(oddName);
    EXPECT_EQ(dropOnGrid({odd, dropped}, middleOfRow(1)), Qt::LinkAction);

    EXPECT_EQ(favorites(),
              (QStringList{folder + "/a.jpg", odd, dropped + "/c.jpg", dropped + "/d.jpg", folder + "/b.jpg"}));
    EXPECT_TRUE(StatPath(favorites().value(1)).has_value()) << "the row names the file by its own bytes";
    EXPECT_TRUE(dialogs.messages().isEmpty());

    dropOnGrid({folder + "/a.jpg", dropped + "/c.jpg"}, QPoint(5, page().grdFiles().viewport()->height() - 2));
    EXPECT_EQ(favorites().size(), 5) << "files already in the list are not added again";
    // Qt cannot remove the test's folder with a name it does not decode in it.
    EXPECT_EQ(::unlink(oddName.constData()), 0);
}

// An unsupported file is asked about; Cancel stops the rest of the drop.
TEST_F(SourcePageTest, CancellingTheQuestionAboutADroppedFileStopsTheDrop) {
    const QString folder = settings().LastDir;
    test::writeFile(folder + "/notes.xyz", "not a picture");
    WritePhoto(folder + "/a.jpg");
    favoritesOf({});
    dialogs.queueAnswer(MessageAnswer::Cancel);

    dropOnGrid({folder + "/notes.xyz", folder + "/a.jpg"}, QPoint(5, 5));

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().constFirst().text,
              "The file, " + folder + "/notes.xyz, is not a supported format.  Are you sure you want to add it?");
    EXPECT_TRUE(favorites().isEmpty());
}

TEST_F(SourcePageTest, AnUnreadableDroppedFolderIsReportedAndTheDropGoesOn) {
    const QString folder = settings().LastDir;
    WritePhoto(folder + "/a.jpg");
    const QString locked = test::freshFolder(QStringLiteral("locked"));
    WritePhoto(locked + "/b.jpg");
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    const bool readable = ::access(QFile::encodeName(locked).constData(), R_OK) == 0;
    if (readable) {
        ::chmod(QFile::encodeName(locked).constData(), 0755);
        GTEST_SKIP() << "this user reads any folder, so none can be made unreadable";
    }
    favoritesOf({});

    dropOnGrid({locked, folder + "/a.jpg"}, QPoint(5, 5));
    ::chmod(QFile::encodeName(locked).constData(), 0755);

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().constFirst().text, "Unable to change to the folder, " + locked + ".");
    EXPECT_EQ(favorites(), QStringList{folder + "/a.jpg"});
}

// In the folder source the cursor offers what a file manager would, and the drop does nothing.
TEST_F(SourcePageTest, ADropOnTheFolderListAddsNothing) {
    const QString folder = settings().LastDir;
    WritePhoto(folder + "/a.jpg");
    const QString other = test::freshFolder(QStringLiteral("other"));
    WritePhoto(other + "/b.jpg");
    ClickIndicator(page().folderBox().chkSubfolders());
    ASSERT_EQ(listed(), QStringList{"a.jpg"});

    EXPECT_EQ(dropOnGrid({other + "/b.jpg"}, middleOfRow(0)), Qt::CopyAction);

    EXPECT_EQ(listed(), QStringList{"a.jpg"});
    ClickIndicator(page().rdbFavorites());
    EXPECT_TRUE(favorites().isEmpty());
}

// A folder among many siblings, deep down: the tree must open and scroll to reach it.
QString FolderAmongMany(const QString& name) {
    const QString parent = test::freshFolder(name) + "/deep/er";
    for (int sibling = 0; sibling < 80; ++sibling) {
        QDir().mkpath(QStringLiteral("%1/f%2").arg(parent).arg(sibling, 2, 10, QLatin1Char('0')));
    }
    QDir().mkpath(parent + "/zz-chosen");
    return parent + "/zz-chosen";
}

class FolderTreeTest : public SourcePageTest {
protected:
    QTreeView& tree() { return page().folderBox().folderTree(); }
    QFileSystemModel& folders() { return *static_cast<QFileSystemModel*>(tree().model()); }

    // Whether the tree shows `folder` selected, its parents open and its row in view,
    // once the tree has read the folder's siblings.
    bool showsOpenAt(const QString& folder) {
        const QModelIndex index = folders().index(folder);
        if (!index.isValid() || folders().rowCount(index.parent()) < 81) {
            return false;
        }
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
            if (!tree().isExpanded(parent)) {
                return false;
            }
        }
        return tree().currentIndex() == index && tree().viewport()->rect().contains(tree().visualRect(index));
    }

    // Lets the tree finish reading and sorting, then tells where it is.
    bool settlesOpenAt(const QString& folder) {
        if (!QTest::qWaitFor([&] { return showsOpenAt(folder); }, 10000)) {
            return false;
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return showsOpenAt(folder);
    }
};

TEST_F(FolderTreeTest, TheTreeOpensAtTheStoredFolderWhenFirstShownAndAtABrowsedOne) {
    const QString stored = FolderAmongMany(QStringLiteral("tree-stored"));
    run.reset();
    StartupFlags::Process() = StartupFlags{};
    WriteRegString(kSettingsKey, "LastDir", stored);
    run.emplace();
    run->window.show();
    run->window.findChild<QTabWidget*>("pgcMain")->setCurrentIndex(1);
    EXPECT_TRUE(settlesOpenAt(stored));

    const QString browsed = FolderAmongMany(QStringLiteral("tree-browsed"));
    dialogs.queueDialogResult(browsed);
    QTest::mouseClick(&page().folderBox().btnDirBrowse(), Qt::LeftButton);
    EXPECT_TRUE(settlesOpenAt(browsed));
}

}  // namespace
}  // namespace orvia
