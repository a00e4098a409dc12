// The Files tab's menus and commands: "Sorting", "Display", the file list's right-click
// menu, the Delete key on the favorites list, and the rules that enable the commands.
#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/FavoritesButtons.h"
#include "saver/config/FileCommandStates.h"
#include "saver/config/SourcePage.h"
#include "saver/config/TfrmMain.h"
#include "saver/library/TFileRecord.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/BackgroundMusic.h"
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
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <optional>

namespace orvia {
namespace {

using Display = TKFileDisplayController;

// Table-driven check of FileCommandStates::of: each case builds a FileListState, and the nine
// command flags plus newFavoritesListShown must match the row exactly. For instance, "middle of
// three" {true, 3, 1, 1} enables both moves, while "two of three selected" {true, 3, 2, 1}
// disables both, so moving needs a single selected row.
TEST(FileCommandStates, FollowTheSourceTheRowsAndTheSelection) {
    struct Case {
        const char* what;
        FileListState list;
        // moveUp, moveDown, remove, updateList, clearAll, addToFavorites, slideshow, multishow, fullScreen
        std::vector<bool> expected;
    };
    // Read across the rows: the four list commands are never enabled for the folder source, and
    // addToFavorites only is. Slideshow and multishow need more than one row, while fullScreen
    // needs just one. Either source with no rows turns every command off.
    const Case cases[] = {
        {"empty favorites list", {true, 0, 0, -1}, {false, false, false, false, false, false, false, false, false}},
        {"one favorite selected", {true, 1, 1, 0}, {false, false, true, true, true, false, false, false, true}},
        {"first of three", {true, 3, 1, 0}, {false, true, true, true, true, false, true, true, true}},
        {"middle of three", {true, 3, 1, 1}, {true, true, true, true, true, false, true, true, true}},
        {"last of three", {true, 3, 1, 2}, {true, false, true, true, true, false, true, true, true}},
        {"two of three selected", {true, 3, 2, 1}, {false, false, true, true, true, false, true, true, true}},
        {"none of three selected", {true, 3, 0, 1}, {false, false, false, true, true, false, true, true, true}},
        {"folder of three", {false, 3, 1, 1}, {false, false, false, false, false, true, true, true, true}},
        {"empty folder", {false, 0, 0, -1}, {false, false, false, false, false, false, false, false, false}},
    };
    // Each case is checked on its own; the streamed c.what names the case that failed.
    for (const Case& c : cases) {
        const FileCommandStates s = FileCommandStates::of(c.list);
        EXPECT_EQ((std::vector<bool>{s.moveUp, s.moveDown, s.remove, s.updateList, s.clearAll, s.addToFavorites,
                                     s.slideshow, s.multishow, s.fullScreen}),
                  c.expected)
            << c.what;
        // Only the source flag decides this one: the favorites list shows it even when empty, and
        // the folder never does.
        EXPECT_EQ(s.newFavoritesListShown, c.list.favoritesSource) << c.what;
    }
}

// Only the width varies, so the uniform fill makes the file size grow with it; the size sort below
// depends on that. An ASSERT inside this void helper returns from the helper only, so the calling
// SetUp goes on.
void WritePhoto(const QString& path, int width) {
    QImage photo(width, 24, QImage::Format_RGB32);
    photo.fill(Qt::darkBlue);
    ASSERT_TRUE(photo.save(path, "PNG")) << path.toStdString();
}

// Clicks a radio button on its indicator: its middle may lie beyond its text.
void ClickIndicator(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
}

// One item of a menu as it was shown.
struct ShownItem {
    QString text;
    bool enabled;
    bool checked;
    // The defaulted comparison lets EXPECT_EQ compare whole QList<ShownItem> values in one step.
    bool operator==(const ShownItem&) const = default;
};

// Google Test finds this overload to print a ShownItem in failure messages: the quoted text,
// followed by a flag only when the item is disabled or checked.
void PrintTo(const ShownItem& item, std::ostream* out) {
    *out << '"' << item.text.toStdString() << '"' << (item.enabled ? "" : " disabled")
         << (item.checked ? " checked" : "");
}

class FileListMenusTest : public ::testing::Test {
protected:
    // Everything written to the registry here comes before run.emplace(), because the tests expect
    // the built window to start from these values (the Display test asserts Full Details as "the
    // fixture's view").
    void SetUp() override {
        test::FreshConfigurationStart();
        // Names, sizes and types in different orders: "b" is the widest picture, "c" a PNG.
        folder = test::freshFolder(QStringLiteral("menus"));
        // Files are created in the order b, a, c, which differs from their name order (a, b, c)
        // and their size order (a 10, c 300, b 900 pixels wide).
        WritePhoto(folder + "/b.png", 900);
        WritePhoto(folder + "/a.png", 10);
        WritePhoto(folder + "/c.png", 300);
        // The folder source opens on this fresh folder, so only these three files are listed.
        WriteRegString(kSettingsKey, "LastDir", folder);
        // The menus are tried on the file grid of the "Full Details" view.
        WriteRegString(kSettingsKey, "FileDisplayMode", "0");
        // A separate data folder keeps the music playlist file written by the music test out of
        // the photo folder.
        WriteRegString(kSettingsKey, "DataPath", test::freshFolder(QStringLiteral("menus-data")));
        run.emplace();
        // Showing the window and switching to the page gives the grid and buttons real geometry,
        // which the mouse clicks below aim at.
        run->window.show();
        run->window.findChild<QTabWidget*>(QStringLiteral("pgcMain"))->setCurrentWidget(&page());
    }

    using Run = test::ConfigurationRun;

    SourcePage& page() { return *run->window.findChild<SourcePage*>(); }
    FileSource& source() { return *run->window.engine().fileSource(); }
    TSettings& settings() { return run->window.settings(); }
    TKFileDisplayController& controller() { return source().GridControl(); }
    QTableView& grid() { return page().grdFiles(); }

    // Reads the list in display order: one record per display row, and a row whose record lookup
    // fails is skipped. The sort and favorites checks compare against this.
    QStringList listed() {
        QStringList names;
        TFileRecord record;
        for (int row = 0; row < controller().RowCount(); ++row) {
            if (source().records().SetFileRecordByNode(record, row)) {
                names.append(record.Filename);
            }
        }
        return names;
    }

    // Opens a menu by `open`, keeps what it shows, and clicks the item `caption` when
    // it is enabled (or closes the menu when it is not there or disabled).
    QList<ShownItem> choose(const std::function<void()>& open, const QString& caption) {
        QList<ShownItem> shown;
        QTimer::singleShot(0, [&] {
            // The open popup is found as the application's active popup; if none is up, the test
            // fails and the lambda does nothing more.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no menu opened";
                return;
            }
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                // Separators are recorded too, with empty text, enabled and unchecked, which is
                // why they appear as {"", true, false} in the expectations. The state is taken
                // before any click, so it shows the menu as it was opened.
                shown.append({action->text(), action->isEnabled(), action->isChecked()});
                // When several actions share the caption, the last one wins.
                if (action->text() == caption) {
                    chosen = action;
                }
            }
            if (chosen && chosen->isEnabled()) {
                // A real mouse click at the action's centre goes through the menu's own click
                // handling rather than calling trigger() directly.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            } else {
                menu->close();
            }
        });
        open();
        // `shown` is filled by the lambda through its reference capture while open() was still
        // running.
        return shown;
    }
    QList<ShownItem> chooseFromButton(QPushButton& button, const QString& caption) {
        return choose([&button] { QTest::mouseClick(&button, Qt::LeftButton); }, caption);
    }
    // A right click on the file name of display row `row`, as the window system sends it.
    QList<ShownItem> chooseOnRow(int row, const QString& caption) {
        return choose(
            [this, row] {
                QWidget* viewport = grid().viewport();
                // The point is the centre of the file-name cell of that row, taken from the view's
                // current layout.
                const QPoint point = grid().visualRect(grid().model()->index(row, PlaylistModel::colFilename)).center();
                QTest::mousePress(viewport, Qt::RightButton, {}, point);
                QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
                QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
                QApplication::sendEvent(viewport, &event);
            },
            caption);
    }

    // Whether a right click on a column header offers the column chooser.
    bool columnSelectorOffered() {
        QHeaderView& header = *grid().horizontalHeader();
        const QPoint point(header.sectionViewportPosition(PlaylistModel::colFilename) + 10, header.height() / 2);
        const QList<ShownItem> shown = choose(
            [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, point, header.viewport()->mapToGlobal(point));
                QApplication::sendEvent(header.viewport(), &event);
            },
            QString());
        const auto selector = std::find_if(shown.begin(), shown.end(), [](const ShownItem& item) {
            return item.text == "Display Column Selector...";
        });
        return selector != shown.end() && selector->enabled;
    }

    // Switches to the favorites source with a real click and adds the files one by one. The final
    // assertion shows the list keeps the order of addition, not the folder's sort. Its ASSERTs end
    // only this helper, not the calling test.
    void favoritesOf(const QStringList& names) {
        ClickIndicator(page().rdbFavorites());
        ASSERT_EQ(settings().Mode, SourcePage::kFavoritesMode);
        for (const QString& name : names) {
            source().bookmarks().favorites().AddFileToFavorites(folder + "/" + name, -1, false);
        }
        ASSERT_EQ(listed(), names);
    }

    QString folder;
    ScriptedDialogService dialogs;
    // Declared before `run`, so the scripted dialog service is installed before the window is
    // built and is removed only after `run` is destroyed, since members are destroyed in reverse
    // order.
    DialogService::Override guard{dialogs};
    std::optional<Run> run;
};

TEST_F(FileListMenusTest, TheSortingMenuSortsTheFolderAndAgreesWithTheHeader) {
    ASSERT_EQ(listed(), (QStringList{"a.png", "b.png", "c.png"}));
    const auto sortingMenu = [&](const QString& caption) { return chooseFromButton(page().btnSorting(), caption); };

    // The menu as opened shows the start state: by filename, ascending. Choosing size gives a, c,
    // b by width 10, 300 and 900.
    const QList<ShownItem> first = sortingMenu(QStringLiteral("Sort by File Size"));
    EXPECT_EQ(first, (QList<ShownItem>{{"Sort by Filename", true, true},
                                       {"Sort by File Size", true, false},
                                       {"Sort by Windows Type", true, false},
                                       {"Sort by File Date", true, false},
                                       {"No Sorting", true, false},
                                       {"", true, false},
                                       {"Ascending", true, true}}));
    EXPECT_EQ(listed(), (QStringList{"a.png", "c.png", "b.png"}));
    EXPECT_EQ(settings().NoCacheSortColumn, "FileGridSize");
    EXPECT_TRUE(settings().NoCacheSortAscending);
    EXPECT_EQ(grid().horizontalHeader()->sortIndicatorSection(), PlaylistModel::colFileSize);

    // Choosing the already sorted column reverses it, giving b, c, a descending.
    sortingMenu(QStringLiteral("Sort by File Size"));
    EXPECT_EQ(listed(), (QStringList{"b.png", "c.png", "a.png"})) << "the sorted column again turns the sort round";
    EXPECT_FALSE(settings().NoCacheSortAscending);
    EXPECT_EQ(grid().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The list is taken before the click, so it shows size checked and Ascending unchecked. The
    // click turns ascending back on.
    const QList<ShownItem> descending = sortingMenu(QStringLiteral("Ascending"));
    EXPECT_TRUE(descending[1].checked);
    EXPECT_FALSE(descending.last().checked);
    EXPECT_EQ(listed(), (QStringList{"a.png", "c.png", "b.png"}));
    EXPECT_TRUE(settings().NoCacheSortAscending);

    // Sorting stays with the folder while the favorites list shows in its own order.
    favoritesOf({"c.png", "a.png"});
    EXPECT_EQ(settings().NoCacheSortColumn, "FileGridSize");
    ClickIndicator(page().rdbFolder());
    EXPECT_EQ(listed(), (QStringList{"a.png", "c.png", "b.png"}));

    // The comma operator keeps only the second call's list, so the checks see the menu reopened
    // after No Sorting took effect.
    const QList<ShownItem> unsorted = (sortingMenu(QStringLiteral("No Sorting")), sortingMenu(QString()));
    EXPECT_TRUE(unsorted[4].checked) << "No Sorting";
    EXPECT_TRUE(unsorted.last().checked) << "Ascending, when nothing is sorted";
    EXPECT_EQ(settings().NoCacheSortColumn, "");
    // A section of -1 means the header shows no sort indicator.
    EXPECT_EQ(grid().horizontalHeader()->sortIndicatorSection(), -1);

    // A click on a header is the same sort as the menu's.
    QHeaderView& header = *grid().horizontalHeader();
    // A left click on the file-name header sets the same stored column the menu uses and keeps the
    // ascending order set above.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(PlaylistModel::colFilename) + 10, header.height() / 2));
    EXPECT_EQ(settings().NoCacheSortColumn, "FileGridFilename");
    EXPECT_TRUE(sortingMenu(QString())[0].checked);
    EXPECT_EQ(listed(), (QStringList{"a.png", "b.png", "c.png"}));

    sortingMenu(QStringLiteral("Sort by File Date"));
    // After the date sort, this click turns ascending off, so OK stores "0".
    sortingMenu(QStringLiteral("Ascending"));
    // OK closes the window; the stored values are read from the registry only after it is hidden.
    QTest::mouseClick(run->window.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    ASSERT_FALSE(run->window.isVisible());
    EXPECT_EQ(ReadRegString(kSettingsKey, "NoCacheSortColumn"), "FileGridDate");
    EXPECT_EQ(ReadRegString(kSettingsKey, "NoCacheSortAscending"), "0");
}

TEST_F(FileListMenusTest, TheDisplayMenuSwitchesTheViewAndIsTheStoredMode) {
    ASSERT_EQ(settings().FileDisplayMode, Display::dmFullDetails) << "the fixture's view";
    EXPECT_TRUE(columnSelectorOffered());
    // The items are recorded before Filenames is clicked, so Full Details is still the checked
    // one.
    const QList<ShownItem> shown = chooseFromButton(page().btnDisplay(), QStringLiteral("Filenames"));
    EXPECT_EQ(shown, (QList<ShownItem>{{"Filenames", true, false},
                                       {"Small Thumbs", true, false},
                                       {"Thumbnails", true, false},
                                       {"Large Thumbnails", true, false},
                                       {"Full Details", true, true}}));
    EXPECT_EQ(controller().FileDisplayMode(), Display::dmFilenames);
    EXPECT_EQ(settings().FileDisplayMode, Display::dmFilenames);
    EXPECT_FALSE(columnSelectorOffered()) << "the file names view has no columns to choose";

    favoritesOf({});
    // The favorites panel has its own Display button, but it reads and writes the same stored
    // mode.
    const QList<ShownItem> favorites =
        chooseFromButton(page().favoritesButtons().btnDisplay(), QStringLiteral("Full Details"));
    EXPECT_TRUE(favorites.first().checked) << "the favorites panel shows the same choice";
    EXPECT_EQ(settings().FileDisplayMode, Display::dmFullDetails);
    EXPECT_TRUE(columnSelectorOffered());

    ClickIndicator(page().rdbFolder());
    chooseFromButton(page().btnDisplay(), QStringLiteral("Large Thumbnails"));
    QTest::mouseClick(run->window.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    ASSERT_FALSE(run->window.isVisible());
    // After Large Thumbnails is chosen, the stored mode reads "4", while the fixture's "0" opened
    // Full Details.
    EXPECT_EQ(ReadRegString(kSettingsKey, "FileDisplayMode"), "4");
}

TEST_F(FileListMenusTest, ARightClickInTheFolderShowsTheFileThenOffersTheFolderCommands) {
    // With the name sort, the first row is a.png, and it is the current file at the start.
    ASSERT_EQ(source().currentFile().Filename, "a.png");
    // The items are recorded once b.png (row 1) has already become current, before "Favorites" is
    // clicked.
    const QList<ShownItem> shown = chooseOnRow(1, QStringLiteral("Favorites"));
    EXPECT_EQ(source().currentFile().Filename, "b.png") << "the file clicked is shown first";
    EXPECT_EQ(shown, (QList<ShownItem>{{"Select All", true, false},
                                       {"", true, false},
                                       {"Favorites", true, false},
                                       {"", true, false},
                                       {"Set Image as Wallpaper", true, false},
                                       {"File Display", true, false},
                                       {"File Sorting", true, false},
                                       {"File Types", true, false}}));
    ClickIndicator(page().rdbFavorites());
    // The folder menu's "Favorites" item added only the clicked file.
    EXPECT_EQ(listed(), QStringList{"b.png"}) << "Favorites added the file to the list";

    ClickIndicator(page().rdbFolder());
    chooseOnRow(0, QStringLiteral("Select All"));
    EXPECT_EQ(controller().SelectedCount(), 3);
    // Right-clicking row 2 inside a full selection makes c.png current without narrowing the
    // selection.
    chooseOnRow(2, QString());
    EXPECT_EQ(source().currentFile().Filename, "c.png");
    EXPECT_EQ(controller().SelectedCount(), 3) << "a file of the selection keeps the selection";
}

TEST_F(FileListMenusTest, ARightClickOnAFavoriteOffersTheListCommands) {
    favoritesOf({"a.png", "b.png", "c.png"});
    // Row 0 matches the table's "first of three" case: Move Item Up is disabled, and moving a down
    // gives b, a, c.
    const QList<ShownItem> first = chooseOnRow(0, QStringLiteral("Move Item Down"));
    EXPECT_EQ(first, (QList<ShownItem>{{"Select All", true, false},
                                       {"", true, false},
                                       {"Move Item Up", false, false},
                                       {"Move Item Down", true, false},
                                       {"Remove from Favorites", true, false},
                                       {"Update Favorites List", true, false},
                                       {"Clear All Favorites", true, false},
                                       {"", true, false},
                                       {"Set Image as Wallpaper", true, false},
                                       {"File Display", true, false}}));
    EXPECT_EQ(listed(), (QStringList{"b.png", "a.png", "c.png"}));

    const QList<ShownItem> last = chooseOnRow(2, QStringLiteral("Move Item Up"));
    // Index 3 is Move Item Down; row 2 is the last row, and moving c up gives b, c, a.
    EXPECT_FALSE(last[3].enabled) << "the last row cannot go down";
    EXPECT_EQ(listed(), (QStringList{"b.png", "c.png", "a.png"}));
    // Row 0 is b.png at this point.
    chooseOnRow(0, QStringLiteral("Remove from Favorites"));
    EXPECT_EQ(listed(), (QStringList{"c.png", "a.png"}));
    chooseOnRow(0, QStringLiteral("Clear All Favorites"));
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(FileListMenusTest, DeleteOnTheGridRemovesTheSelectedFavoritesOnly) {
    // Key events go to the focused widget only once the window is active, so the test waits for
    // that first.
    run->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&run->window));
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(listed(), (QStringList{"a.png", "b.png", "c.png"})) << "the folder source deletes nothing";

    favoritesOf({"a.png", "b.png", "c.png"});
    // Going to row 1 selects b.png, and Delete removes it.
    controller().GotoIndex(1);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(listed(), (QStringList{"a.png", "c.png"}));
    controller().ClearSelection();
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(listed(), (QStringList{"a.png", "c.png"})) << "nothing selected, nothing removed";
    // Focus moves away before row 0 is selected, so the Delete sent to the check box has a
    // selection it must ignore.
    page().chkPreview().setFocus();
    controller().GotoIndex(0);
    QTest::keyClick(&page().chkPreview(), Qt::Key_Delete);
    EXPECT_EQ(listed(), (QStringList{"a.png", "c.png"})) << "only while the grid has the focus";
    grid().setFocus();
    // With the grid focused again, Alt+B removes the current a.png and leaves only c.png.
    QTest::keyClick(&grid(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(listed(), QStringList{"c.png"}) << "Alt+B is \"Remove from Favorites\"";
    // None of these removals showed a message through the scripted dialog service.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The music playlist opened as the favorites list is edited there; the next slideshow
// saves the list and the music plays what it holds now.
TEST_F(FileListMenusTest, TheMusicPlaylistEditedAsFavoritesReachesTheMusicWhenASlideshowStarts) {
    const QString data = settings().DataPath;
    const QStringList tracks{folder + "/a.png", folder + "/b.png", folder + "/c.png"};
    // The music playlist file in the data folder starts with all three paths.
    SaveBGMusicFile(data, tracks);
    ClickIndicator(page().rdbFavorites());
    // The playlist file is opened as the favorites list, so its rows are the three tracks.
    ASSERT_TRUE(source().bookmarks().ChooseBookmarkFile(MusicPlaylistFile(data)));
    ASSERT_EQ(listed(), (QStringList{"a.png", "b.png", "c.png"}));
    chooseOnRow(1, QStringLiteral("Remove from Favorites"));
    SlideshowEngine& engine = run->window.engine();
    // Reloading at this point still gives the three saved tracks, because removing a row changes
    // the list in memory only.
    engine.reloadMusicPlaylist();
    ASSERT_EQ(engine.backgroundMusic().playlist(), tracks) << "the edit is not saved yet";

    // Releasing S starts the slideshow, and the playlist file on disk then holds the edited list.
    QTest::keyRelease(&run->window, Qt::Key_S);
    ASSERT_TRUE(RunFlags::Process().slideshowActive);
    const QStringList edited{folder + "/a.png", folder + "/c.png"};
    EXPECT_EQ(LoadBGMusicFile(data, QStringLiteral(ORVIA_PROGRAM_DIR "/")), edited);
    EXPECT_EQ(engine.backgroundMusic().playlist(), edited);
    // Escape ends the slideshow before the fixture is torn down.
    QTest::keyRelease(&run->window, Qt::Key_Escape);
}

TEST_F(FileListMenusTest, EachSourceShowsItsOwnCommands) {
    FavoritesButtons& buttons = page().favoritesButtons();
    QAction* newList = nullptr;
    // The item is looked up by caption in the file menu; if captions repeat, the last match is
    // kept.
    for (QAction* action : page().btnFileMenu().menu()->actions()) {
        if (action->text() == "New Favorites List") {
            newList = action;
        }
    }
    ASSERT_NE(newList, nullptr);
    EXPECT_FALSE(newList->isVisible());
    EXPECT_TRUE(page().btnAddToFavorites().isEnabled());
    // isVisibleTo(&page()) tests the button's own shown or hidden state relative to the page,
    // apart from whether the page itself is on screen.
    EXPECT_TRUE(page().btnSorting().isVisibleTo(&page()));

    // An empty favorites list is enough to change which commands are offered: the new-list item
    // appears and Sorting is hidden.
    favoritesOf({});
    EXPECT_TRUE(newList->isVisible());
    EXPECT_FALSE(page().btnSorting().isVisibleTo(&page()));
    EXPECT_TRUE(buttons.btnAddFiles().isVisibleTo(&page()));
    EXPECT_TRUE(buttons.btnAddFiles().isEnabled()) << "files can be added to an empty list";
}

}  // namespace
}  // namespace orvia
