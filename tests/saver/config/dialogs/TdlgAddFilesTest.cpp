/*
 * Exercises the Add Files wizard end to end inside a configuration window opened in the favorites
 * source. It steps through the folder, file-type and sorting pages by mouse and by keyboard, and
 * covers cancelling, messages, unreadable folders, custom extension lists, remembering the chosen
 * folder, hidden folders in the tree and stopping from the progress window. Every message and file
 * dialog is answered from the ScriptedDialogService queue, so each test queues its answers in the
 * order the wizard asks. SetUp gives each kind a short extension list so kTree splits cleanly by
 * kind, and favorites() reads the resulting list back with the root cut off.
 */
#include "saver/config/dialogs/TdlgAddFiles.h"

#include "common/RegistryRoutines.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/FavoritesButtons.h"
#include "saver/config/ProgressWindow.h"
#include "saver/config/SourcePage.h"
#include "saver/settings/Folders.h"
#include "saver/settings/TSettings.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/saver/config/dialogs/AddFilesTestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace orvia {
namespace {

// The files of a generated tree, by name below its root: pictures, a video, a sound, a
// text, a document and a file without extension, with names whose numbers and case
// tell a natural order from a plain one, in two levels of sub-folders.
const char* const kTree[] = {"img10.jpg", "img2.jpg", "Img1.png",     "notes.txt",     "song.mp3",           "clip.mp4",
                             "doc.pdf",   "README",   "sub/img3.jpg", "sub/Img20.png", "sub/deeper/img1.jpg"};

// The configuration window in the favorites source with the default list, empty, as the
// current list, and the kind lists the tests name.
class TdlgAddFilesTest : public ::testing::Test {
protected:
    // The Mode value is written to the store before ConfigurationRun is made, so the window reads
    // it when it starts. shippedFormats keeps the program's lists before SetUp overwrites them;
    // the screenshot test puts them back.
    void SetUp() override {
        test::FreshConfigurationStart();
        // The current list starts empty: the default list of an earlier test is gone.
        for (const char* file : {"Default.fvt", "bkmklist.dat"}) {
            QFile::remove(DefaultOrviaDataFolder() + file);
        }
        WriteRegString(kSettingsKey, QStringLiteral("Mode"), QStringLiteral("4"));
        run = std::make_unique<test::ConfigurationRun>();
        run->window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&run->window));
        FormatSettings& formats = settings().formats;
        shippedFormats = formats;
        formats.ImageFormat = "*.jpg;*.png;";
        formats.VideoFormat = "*.mp4;";
        formats.SoundFormat = "*.mp3;";
        formats.TextFormat = "*.txt;";
        formats.OfficeFormat = "*.pdf;";
        root = test::freshFolder(QStringLiteral("tree"));
        for (const char* name : kTree) {
            test::writeFile(root + "/" + name, "data");
        }
    }

    TSettings& settings() { return run->window.settings(); }
    FavoritesEditor& favoritesEditor() { return run->source().bookmarks().favorites(); }

    // The wizard is shown, not executed, so the test keeps control and drives it directly; its
    // parent is the configuration window.
    std::unique_ptr<TdlgAddFiles> shownWizard() {
        auto wizard = std::make_unique<TdlgAddFiles>(settings(), favoritesEditor(), &run->window);
        wizard->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        return wizard;
    }

    // The current favorites list as the file list shows it, names below the tree's root.
    QStringList favorites() {
        QStringList names;
        TFileRecord record;
        for (int row = 0; row < run->source().GridControl().RowCount(); ++row) {
            if (run->source().records().SetFileRecordByNode(record, row)) {
                names.append(QString(record.FullName).remove(root + "/"));
            }
        }
        return names;
    }

    // Steps through the wizard as a user does with the mouse: the folder through
    // "Browse...", the kinds given ticked, Finish.
    void addFrom(TdlgAddFiles& wizard, const QString& folder, const QStringList& ticked = {"chkImages", "chkVideos"}) {
        dialogs.queueDialogResult(folder);
        click(wizard, "btnBrowse");
        click(wizard, "btnNext");
        ASSERT_EQ(wizard.step(), 2);
        for (QCheckBox* kind : wizard.findChildren<QCheckBox*>(QRegularExpression("^chk(?!SubFolders|Ascending)"))) {
            kind->setChecked(ticked.contains(kind->objectName()));
        }
        click(wizard, "btnNext");
        ASSERT_EQ(wizard.step(), 3);
        click(wizard, "btnNext");
    }

    template <typename Control = QPushButton>
    static Control& control(TdlgAddFiles& wizard, const char* name) {
        auto* found = wizard.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static void click(TdlgAddFiles& wizard, const char* name) {
        QTest::mouseClick(&control(wizard, name), Qt::LeftButton);
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& message : dialogs.messages()) {
            texts.append(message.text);
        }
        return texts;
    }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    std::unique_ptr<test::ConfigurationRun> run;
    // The kind lists as the program folder's format list makes them.
    FormatSettings shippedFormats;
    QString root;
};

// The order is natural by file name alone, whatever the folder, with case ignored.
// sub/deeper/img1.jpg goes before Img1.png because the names tie on "img1" and ".jpg" < ".png";
// img3 goes before img10 because 3 < 10. notes.txt, doc.pdf and README are missing because only
// images, videos and sounds are ticked.
const QStringList kAddedByName = {"clip.mp4",     "sub/deeper/img1.jpg", "Img1.png",      "img2.jpg",
                                  "sub/img3.jpg", "img10.jpg",           "sub/Img20.png", "song.mp3"};

TEST_F(TdlgAddFilesTest, AddFilesOpensTheWizardCentredOnTheWindowAndItsFilesReachTheListFile) {
    SourcePage& page = *run->window.findChild<SourcePage*>();
    QPushButton& addFiles = page.favoritesButtons().btnAddFiles();
    ASSERT_TRUE(addFiles.isEnabled());
    EXPECT_EQ(addFiles.toolTip(), "Displays a wizard which allows you to add extra files to your Favorites List");

    QRect wizardFrame;
    // The button opens the wizard modally, so the click blocks; the zero-delay timer runs the
    // wizard from inside that modal loop. After Finish the wizard is normally closed already, and
    // it is rejected only if it is still visible.
    QTimer::singleShot(0, [&] {
        auto* wizard = qobject_cast<TdlgAddFiles*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        wizardFrame = wizard->geometry();
        addFrom(*wizard, root, {"chkImages", "chkVideos", "chkSounds"});
        if (wizard->isVisible()) {
            wizard->reject();
        }
    });
    addFiles.click();

    EXPECT_EQ(favorites(), kAddedByName);
    EXPECT_EQ(wizardFrame.width(), TdlgAddFiles::kWidth);
    EXPECT_LE(wizardFrame.height(), 768 - 48) << "the wizard fits a 1366 x 768 screen with a panel";
    EXPECT_LE((wizardFrame.center() - run->window.geometry().center()).manhattanLength(), 2);

    BookmarkChooser& bookmarks = run->source().bookmarks();
    // The list is saved first, then read back; lines are split on an optional carriage return
    // before the newline, and the root is stripped.
    ASSERT_TRUE(bookmarks.PromptToSaveBookmarkFileChanges());
    QStringList lines = QString::fromUtf8(test::readFile(bookmarks.GetCurrentBookmarkListFilename()))
                            .split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    lines.replaceInStrings(root + "/", QString());
    EXPECT_EQ(lines, kAddedByName);
}

// Worked rows. By file name descending, img10 > img9 > clip, since 10 > 9. By size ascending the
// order is 10, 20, 30 bytes. By type descending it is png > mp4 > jpg. The two plain Nexts keep
// the default kinds, images and videos, so the video is included. The list is cleared before each
// row, and root is redirected so favorites() strips this folder.
TEST_F(TdlgAddFilesTest, EveryOrderAndDirectionOfTheSortingPageDecidesTheOrderOfTheList) {
    struct Row {
        const char* choice;
        bool ascending;
        QStringList expected;
    };
    const QString folder = test::freshFolder(QStringLiteral("kinds"));
    test::writeFile(folder + "/b/img10.png", QByteArray(30, 'x'));
    test::writeFile(folder + "/a/img9.jpg", QByteArray(10, 'x'));
    test::writeFile(folder + "/B/clip.mp4", QByteArray(20, 'x'));
    root = folder;
    const Row rows[] = {
        {"rdbFilename", false, {"b/img10.png", "a/img9.jpg", "B/clip.mp4"}},
        {"rdbFolder", true, {"a/img9.jpg", "B/clip.mp4", "b/img10.png"}},
        {"rdbFileSize", true, {"a/img9.jpg", "B/clip.mp4", "b/img10.png"}},
        {"rdbFileType", false, {"b/img10.png", "B/clip.mp4", "a/img9.jpg"}},
    };
    for (const Row& row : rows) {
        favoritesEditor().ClearAllFavorites();
        const auto wizard = shownWizard();
        dialogs.queueDialogResult(folder);
        click(*wizard, "btnBrowse");
        click(*wizard, "btnNext");
        click(*wizard, "btnNext");
        control<QRadioButton>(*wizard, row.choice).setChecked(true);
        control<QCheckBox>(*wizard, "chkAscending").setChecked(row.ascending);
        click(*wizard, "btnNext");
        EXPECT_EQ(favorites(), row.expected) << row.choice;
    }
}

TEST_F(TdlgAddFilesTest, EachPageShowsItsCaptionTitleAndButtons) {
    struct Page {
        QString caption;
        QString title;
        bool previous;
        QString next;
    };
    // The last page's caption has no step count, and its Next button reads "&Finish".
    const Page pages[] = {
        {"Add Files to Favorites (Step 1 of 3)", "Add Files to Favorites", false, "&Next"},
        {"Add Files to Favorites (Step 2 of 3)", "File Types", true, "&Next"},
        {"Add Files to Favorites", "Sorting", true, "&Finish"},
    };
    const auto wizard = shownWizard();
    auto& stack = control<QStackedWidget>(*wizard, "pgcWizard");
    const auto check = [&](int step) {
        const Page& page = pages[step - 1];
        EXPECT_EQ(wizard->step(), step);
        EXPECT_EQ(wizard->windowTitle(), page.caption);
        EXPECT_EQ(stack.currentWidget()->findChild<QLabel*>("lblTitle")->text(), page.title);
        EXPECT_EQ(wizard->btnPrevious().isEnabled(), page.previous) << step;
        EXPECT_EQ(wizard->btnNext().text(), page.next) << step;
        EXPECT_TRUE(wizard->btnCancel().isEnabled());
    };
    check(1);
    EXPECT_TRUE(control<QCheckBox>(*wizard, "chkSubFolders").isChecked());
    EXPECT_EQ(wizard->tvFolders().toolTip(), "Select the directory where files will be retrieved from");
    click(*wizard, "btnNext");
    check(2);
    const std::pair<const char*, bool> kinds[] = {{"chkImages", true}, {"chkVideos", true}, {"chkSounds", false},
                                                  {"chkText", false},  {"chkOther", false}, {"chkCustom", false}};
    for (const auto& [name, ticked] : kinds) {
        EXPECT_EQ(control<QCheckBox>(*wizard, name).isChecked(), ticked) << name;
    }
    // Other files show the office list from SetUp, "*.pdf;"; the custom box becomes editable only
    // while its box is ticked.
    EXPECT_EQ(control<QLineEdit>(*wizard, "edtOther").text(), "*.pdf;") << "other files are the document list";
    EXPECT_TRUE(control<QLineEdit>(*wizard, "edtImages").isReadOnly());
    QLineEdit& custom = control<QLineEdit>(*wizard, "edtCustom");
    EXPECT_FALSE(custom.isEnabled());
    control<QCheckBox>(*wizard, "chkCustom").setChecked(true);
    EXPECT_TRUE(custom.isEnabled()) << "the custom box is editable while it is ticked";
    click(*wizard, "btnNext");
    check(3);
    EXPECT_TRUE(control<QRadioButton>(*wizard, "rdbFilename").isChecked());
    EXPECT_TRUE(control<QCheckBox>(*wizard, "chkAscending").isChecked());
    click(*wizard, "btnPrevious");
    check(2);
    click(*wizard, "btnPrevious");
    check(1);
}

// On pages 1 and 2, Cancel closes the wizard without asking. On page 3 it asks first: No keeps the
// wizard open, and a second Cancel answered Yes closes it, giving two messages. On every page
// nothing is added.
TEST_F(TdlgAddFilesTest, CancelOnAnyPageAddsNothingAndOnlyTheLastPageAsks) {
    for (int page = 1; page <= 3; ++page) {
        dialogs.clear();
        const auto wizard = shownWizard();
        dialogs.queueDialogResult(root);
        click(*wizard, "btnBrowse");
        for (int step = 1; step < page; ++step) {
            click(*wizard, "btnNext");
        }
        if (page == 3) {
            dialogs.queueAnswer(MessageAnswer::No);
            click(*wizard, "btnCancel");
            EXPECT_EQ(messages(), QStringList{"Are you sure you want to cancel addition of files?"});
            ASSERT_TRUE(wizard->isVisible()) << "No keeps the wizard open";
            dialogs.queueAnswer(MessageAnswer::Yes);
        }
        click(*wizard, "btnCancel");
        EXPECT_FALSE(wizard->isVisible()) << page;
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
        EXPECT_EQ(dialogs.messages().size(), page == 3 ? 2 : 0) << page;
        EXPECT_TRUE(favorites().isEmpty()) << page;
    }

    // Here no folder is browsed; the wizard's starting folder is used. Esc on the last page closes
    // it without asking.
    const auto wizard = shownWizard();
    click(*wizard, "btnNext");
    click(*wizard, "btnNext");
    dialogs.clear();
    QTest::keyClick(wizard.get(), Qt::Key_Escape);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "Esc closes the last page without asking";
    EXPECT_TRUE(favorites().isEmpty());
}

// With the tree's selection cleared, Next on page 1 shows the folder message and stays on step 1.
// A ticked but empty custom box counts as no kind at all.
TEST_F(TdlgAddFilesTest, NoFolderOrNoFileTypeKeepsTheWizardOnItsPageWithItsMessage) {
    const auto wizard = shownWizard();
    wizard->tvFolders().clearSelection();
    click(*wizard, "btnNext");
    EXPECT_EQ(messages(), QStringList{"Select a folder to search for files"});
    EXPECT_EQ(wizard->step(), 1);

    dialogs.clear();
    dialogs.queueDialogResult(root);
    click(*wizard, "btnBrowse");
    click(*wizard, "btnNext");
    control<QCheckBox>(*wizard, "chkImages").setChecked(false);
    control<QCheckBox>(*wizard, "chkVideos").setChecked(false);
    control<QCheckBox>(*wizard, "chkCustom").setChecked(true);
    click(*wizard, "btnNext");
    EXPECT_EQ(messages(), QStringList{"You have not selected any file types to add!"})
        << "a ticked but empty custom box is no file type";
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_TRUE(wizard->isVisible());
}

// The folder holds only notes.txt, which the default kinds (images and videos) do not match. The
// wizard stays on page 3 with its plain caption after showing the message.
TEST_F(TdlgAddFilesTest, AFolderWithoutMatchingFilesKeepsTheWizardOpenOnTheSortingPage) {
    const QString empty = test::freshFolder(QStringLiteral("nothing"));
    test::writeFile(empty + "/notes.txt", "text");
    const auto wizard = shownWizard();
    addFrom(*wizard, empty);
    EXPECT_EQ(messages(), QStringList{"No files of the supported type could be located in the location that you "
                                      "specified.  Please select a new location!"});
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->step(), 3);
    EXPECT_EQ(wizard->windowTitle(), "Add Files to Favorites") << "the scanning caption is gone";
    EXPECT_TRUE(favorites().isEmpty());
}

// Only sub/deeper is locked, so sub/deeper/img1.jpg is missing; song.mp3 is missing too because
// only images and videos are ticked. No message at all means the lock had no effect, and the test
// skips.
TEST_F(TdlgAddFilesTest, AnUnreadableSubFolderIsNamedAndTheOtherFilesAreAdded) {
    const QString locked = root + "/sub/deeper";
    const auto wizard = shownWizard();
    {
        const test::LockedFolder lock(locked);
        const test::ActingAsNobody nobody;
        addFrom(*wizard, root);
    }
    if (dialogs.messages().isEmpty()) {
        GTEST_SKIP() << "this process reads any folder, so none can be made unreadable";
    }
    EXPECT_EQ(messages(),
              QStringList{"The following folders could not be read, so no files were added from them:\n\n" + locked});
    EXPECT_EQ(favorites(),
              (QStringList{"clip.mp4", "Img1.png", "img2.jpg", "sub/img3.jpg", "img10.jpg", "sub/Img20.png"}));
}

// The typed text "abc" has no "*." and finds nothing. "*.ABC" matches the lowercase .abc files.
// Each file is then asked about on its own, in the order a, b, c, and the queued answers Cancel,
// Yes and No apply in that order, so only b.abc is added.
TEST_F(TdlgAddFilesTest, TheCustomBoxIsUsedAsTypedAndEachUnsupportedFileIsAskedAbout) {
    const QString folder = test::freshFolder(QStringLiteral("custom"));
    test::writeFile(folder + "/a.abc", "a");
    test::writeFile(folder + "/b.abc", "b");
    test::writeFile(folder + "/c.abc", "c");
    root = folder;
    const auto addCustom = [&](const QString& typed) {
        const auto wizard = shownWizard();
        dialogs.queueDialogResult(folder);
        click(*wizard, "btnBrowse");
        click(*wizard, "btnNext");
        control<QCheckBox>(*wizard, "chkImages").setChecked(false);
        control<QCheckBox>(*wizard, "chkVideos").setChecked(false);
        control<QCheckBox>(*wizard, "chkCustom").setChecked(true);
        control<QLineEdit>(*wizard, "edtCustom").setText(typed);
        click(*wizard, "btnNext");
        click(*wizard, "btnNext");
    };
    addCustom("abc");
    EXPECT_EQ(messages(), QStringList{"No files of the supported type could be located in the location that you "
                                      "specified.  Please select a new location!"})
        << "a bare extension is no extension list";

    dialogs.clear();
    dialogs.queueAnswer(MessageAnswer::Cancel);
    dialogs.queueAnswer(MessageAnswer::Yes);
    dialogs.queueAnswer(MessageAnswer::No);
    addCustom("*.ABC");
    const auto question = [&](const char* name) {
        return "The file, " + folder + "/" + name + ", is not a supported format.  Are you sure you want to add it?";
    };
    EXPECT_EQ(messages(), (QStringList{question("a.abc"), question("b.abc"), question("c.abc")}));
    EXPECT_EQ(favorites(), QStringList{"b.abc"}) << "each answer concerns its own file only";
}

TEST_F(TdlgAddFilesTest, ASecondRunStartsInTheFolderChosenFirstAndAddsNoFileTwice) {
    // With no remembered folder the wizard starts in the pictures folder. selectedFolder has no
    // trailing slash, so one is appended before comparing.
    EXPECT_EQ(shownWizard()->selectedFolder() + "/", GetFolder(FolderKind::Pictures, {QString(), settings().DataPath}))
        << "without a remembered folder the wizard starts in the pictures folder";
    const QString sub = root + "/sub";
    auto first = shownWizard();
    addFrom(*first, sub);
    ASSERT_EQ(favorites(), (QStringList{"sub/deeper/img1.jpg", "sub/img3.jpg", "sub/Img20.png"}));
    EXPECT_EQ(settings().DefaultAddPixFolder, sub);
    // The first wizard is destroyed before the second is made, so the second can only learn the
    // folder from DefaultAddPixFolder.
    first.reset();

    const auto second = shownWizard();
    EXPECT_EQ(second->selectedFolder(), sub);
    // Three Nexts finish with the remembered folder and the default kinds; the list stays at the
    // same three files, so files already listed are not added again.
    click(*second, "btnNext");
    click(*second, "btnNext");
    click(*second, "btnNext");
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(favorites(), (QStringList{"sub/deeper/img1.jpg", "sub/img3.jpg", "sub/Img20.png"}));
}

TEST_F(TdlgAddFilesTest, TheFolderTreeShowsHiddenFoldersOnlyWhenHiddenFilesAreShown) {
    QDir().mkpath(root + "/.private");
    for (const bool showHidden : {false, true}) {
        settings().ShowHiddenFiles = showHidden;
        settings().DefaultAddPixFolder = root;
        TdlgAddFiles wizard(settings(), favoritesEditor(), &run->window);
        auto& model = *qobject_cast<QFileSystemModel*>(wizard.tvFolders().model());
        // The spy is attached before show(), because the model reads folders on its own thread and
        // could report root before a later spy existed.
        QSignalSpy loaded(&model, &QFileSystemModel::directoryLoaded);
        wizard.show();
        wizard.tvFolders().expand(wizard.tvFolders().currentIndex());
        ASSERT_TRUE(test::WaitUntil([&] {
            return std::any_of(loaded.begin(), loaded.end(),
                               [&](const QList<QVariant>& signal) { return signal.constFirst().toString() == root; });
        }));
        QStringList folders;
        const QModelIndex tree = model.index(root);
        for (int row = 0; row < model.rowCount(tree); ++row) {
            folders.append(model.index(row, 0, tree).data().toString());
        }
        folders.sort();
        // .private appears only while ShowHiddenFiles is true.
        EXPECT_EQ(folders, showHidden ? QStringList({".private", "sub"}) : QStringList{"sub"}) << showHidden;
    }
}

TEST_F(TdlgAddFilesTest, TheWholeWizardCanBeWorkedFromTheKeyboard) {
    settings().DefaultAddPixFolder = root + "/sub";
    const auto wizard = shownWizard();
    wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    const auto key = [&](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, pressed, modifiers);
    };
    EXPECT_EQ(QApplication::focusWidget(), &wizard->tvFolders()) << "the folder tree has the focus first";
    // A mnemonic presses its button visibly first: the click follows a moment later.
    key(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return !control<QCheckBox>(*wizard, "chkSubFolders").isChecked(); }));
    key(Qt::Key_Return);
    ASSERT_EQ(wizard->step(), 2);
    key(Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return !control<QCheckBox>(*wizard, "chkVideos").isChecked(); }));
    key(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return wizard->step() == 3; }));
    key(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return !control<QCheckBox>(*wizard, "chkAscending").isChecked(); }));
    key(Qt::Key_Return);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(favorites(), (QStringList{"sub/Img20.png", "sub/img3.jpg"}));
}

TEST_F(TdlgAddFilesTest, CancelInTheProgressWindowStopsTheSearchAndAddsWhatItFound) {
    const QString spread = test::freshFolder(QStringLiteral("spread"));
    for (const char* name : {"one/a.jpg", "two/b.jpg", "three/c.jpg"}) {
        test::writeFile(spread + "/" + name, "data");
    }
    root = spread;
    const auto wizard = shownWizard();
    auto* progress = wizard->findChild<ProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    QStringList captions;
    // A zero-interval timer polls while the search keeps the event loop turning. At the first
    // "Processing File, " message it records the wizard's caption, clicks Cancel and stops
    // polling, so exactly one caption is taken.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (progress->isVisible() && progress->lblMessage().text().startsWith("Processing File, ")) {
            captions.append(wizard->windowTitle());
            QTest::mouseClick(&progress->btnCancel(), Qt::LeftButton);
            watcher.stop();
        }
    });
    watcher.start();
    addFrom(*wizard, spread);
    EXPECT_EQ(progress->windowTitle(), "Processing...");
    EXPECT_FALSE(progress->isVisible());
    ASSERT_EQ(favorites().size(), 1) << favorites().join(", ").toStdString();
    ASSERT_EQ(captions.size(), 1);
    // Which sub-folder is walked first is not fixed here, so the expected folder comes from the
    // one file that was added. The caption has two spaces before "File Count".
    const QString folder = QFileInfo(spread + "/" + favorites().constFirst()).path();
    EXPECT_EQ(captions.constFirst(), "Scanning Folder: " + folder + "  File Count: 1");
}

TEST_F(TdlgAddFilesTest, ScreenshotsOfEachPage) {
    // The program's own format lists are put back so the kinds page shows full lists. The test
    // then waits until the tree has loaded root.
    settings().formats = shippedFormats;
    settings().DefaultAddPixFolder = root + "/sub";
    TdlgAddFiles wizard(settings(), favoritesEditor(), &run->window);
    QSignalSpy loaded(qobject_cast<QFileSystemModel*>(wizard.tvFolders().model()), &QFileSystemModel::directoryLoaded);
    wizard.show();
    // The folder tree reads the folders around the chosen one on a thread of its own.
    ASSERT_TRUE(test::WaitUntil([&] {
        return std::any_of(loaded.begin(), loaded.end(),
                           [&](const QList<QVariant>& signal) { return signal.constFirst().toString() == root; });
    }));
    const QString folder = QStringLiteral(ORVIA_SOURCE_DIR "/tests/saver/config/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    control<QCheckBox>(wizard, "chkSounds").setChecked(true);
    const char* const shots[] = {"add-files-1-folder.png", "add-files-2-file-types.png", "add-files-3-sorting.png"};
    // Each page is grabbed after pending events are processed, and must be exactly kWidth wide;
    // Next then moves on, and on the last page it is Finish.
    for (const char* name : shots) {
        QApplication::processEvents();
        const QImage shot = wizard.grab().toImage();
        EXPECT_EQ(shot.width(), TdlgAddFiles::kWidth);
        EXPECT_TRUE(shot.save(folder + "/" + name)) << name;
        click(wizard, "btnNext");
    }
}

}  // namespace
}  // namespace orvia
