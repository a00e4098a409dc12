/*
 * Tests the file grid controller over an in-memory playlist table. It covers focus and row moves,
 * the slideshow play order in its three methods, selection, paging, grouping by folder,
 * display-mode cycling, key handling, and the path fixing that expands a stored wildcard drive.
 * The fixture fills the table, binds it to the controller and selects full details, and each test
 * reads the focused key back. startAt focuses a key, sets the method and builds the order; play
 * then steps NextInOrder, so the order has to be built before stepping.
 */
#include "saver/library/TKFileDisplayController.h"

#include "platform/OrviaError.h"
#include "saver/library/PlaylistTable.h"
#include "saver/library/TFileRecord.h"
#include "tests/saver/library/PlaylistTableFixtures.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace orvia {
namespace {

// A controller over a table of `rows` files named f01.jpg, f02.jpg, ... in /photos,
// keys 1..rows, shown in full details.
class ControllerTest : public ::testing::Test {
protected:
    // Rows get keys 1..rows in append order, and names are zero padded to two digits, so key 3 is
    // f03.jpg; subclasses pass their own row count.
    explicit ControllerTest(int rows = 10) {
        table.open();
        for (int i = 1; i <= rows; ++i) {
            table.append(test::playlistRow("/photos", QStringLiteral("f%1.jpg").arg(i, 2, 10, QChar(u'0'))));
        }
        grid.setTable(&table);
        grid.SetFileDisplayMode(TKFileDisplayController::dmFullDetails);
    }

    // Steps the play order `count` times and lists the focused keys.
    QList<int> play(int count) {
        QList<int> keys;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(grid.NextInOrder());
            keys.append(grid.FocusedKey());
        }
        return keys;
    }

    // ASSERT_TRUE inside a helper only leaves the helper on failure, so the calling test keeps
    // running.
    void startAt(int key, int method) {
        ASSERT_TRUE(grid.FocusKey(key));
        grid.SetSlideshowMethod(method);
        // false orders every row; the selected-rows test passes true to order only the selection.
        grid.BuildPlayOrder(false);
    }

    PlaylistTable table;
    TKFileDisplayController grid;
};

TEST_F(ControllerTest, InOrderFromTheFifthRowPlaysToTheEndThenStartsOverAtTheFirst) {
    startAt(5, PlayOrder::InOrder);
    // The first step yields the focused row itself, then the order wraps from 10 back to 1.
    EXPECT_EQ(play(8), (QList<int>{5, 6, 7, 8, 9, 10, 1, 2}));
}

TEST_F(ControllerTest, ReverseFromTheFifthRowPlaysDownToTheFirstThenFromTheLast) {
    startAt(5, PlayOrder::Reverse);
    EXPECT_EQ(play(7), (QList<int>{5, 4, 3, 2, 1, 10, 9}));
}

TEST_F(ControllerTest, RandomOrderPlaysEveryKeyOncePerPassAndShufflesAgain) {
    std::mt19937 engine(7);
    // A seeded engine makes the shuffle repeatable; the source receives an exclusive bound and
    // returns a value in 0..bound-1.
    grid.setRandomSource([&engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); });
    startAt(1, PlayOrder::Random);

    const QList<int> first = play(10);
    const QList<int> second = play(10);

    const QList<int> everyKey{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (QList<int> pass : {first, second}) {
        std::sort(pass.begin(), pass.end());
        EXPECT_EQ(pass, everyKey);
    }
    // With seed 7 the two passes differ, showing the order is reshuffled after each pass rather
    // than replayed.
    EXPECT_NE(first, second);
}

TEST_F(ControllerTest, AMethodChangeTakesEffectAtTheNextStepFromTheFocusedRow) {
    startAt(3, PlayOrder::InOrder);
    play(3);  // 3, 4, 5

    // The second identical call must change nothing; after 3, 4, 5 the new order starts from the
    // focused row 5 and runs downward.
    grid.SetSlideshowMethod(PlayOrder::Reverse);
    grid.SetSlideshowMethod(PlayOrder::Reverse);

    EXPECT_EQ(play(3), (QList<int>{5, 4, 3}));
    EXPECT_EQ(grid.SlideshowMethod(), PlayOrder::Reverse);
}

TEST_F(ControllerTest, SettingTheSameMethodAgainDoesNotRebuild) {
    startAt(3, PlayOrder::InOrder);
    play(2);  // 3, 4

    // InOrder is already the method, so the built order is kept and play continues at 5.
    grid.SetSlideshowMethod(PlayOrder::InOrder);

    EXPECT_EQ(play(1), QList<int>{5});
}

TEST_F(ControllerTest, PreviousInOrderStepsBackButDoesNotWrap) {
    startAt(2, PlayOrder::InOrder);
    play(1);  // 2
    // After one step the position is at the start of the order, so there is nothing before it and
    // the focus stays on 2.
    EXPECT_FALSE(grid.PreviousInOrder());
    EXPECT_EQ(grid.FocusedKey(), 2);

    play(2);  // 3, 4
    EXPECT_TRUE(grid.PreviousInOrder());
    EXPECT_EQ(grid.FocusedKey(), 3);
}

TEST_F(ControllerTest, ARefreshMakesTheNextStepStartOverAtTheFirstRow) {
    startAt(5, PlayOrder::InOrder);
    play(2);  // 5, 6

    grid.Refresh();

    // Refresh discards the built order, so stepping starts at key 1 instead of continuing after 6.
    EXPECT_FALSE(grid.PreviousInOrder()) << "the rebuilt order has nothing before it";
    EXPECT_EQ(play(2), (QList<int>{1, 2}));
}

TEST_F(ControllerTest, SyncOrderPositionContinuesFromTheRowTheUserChose) {
    startAt(1, PlayOrder::InOrder);
    play(2);  // 1, 2

    grid.FocusKey(8);
    // The user moved focus to 8; SyncOrderPosition places the order there, so the next step gives
    // 9.
    grid.SyncOrderPosition();

    EXPECT_EQ(play(1), QList<int>{9});
}

TEST_F(ControllerTest, AnOrderOfSelectedRowsKeepsItsKeysOnLaterPasses) {
    grid.FocusKey(4);
    for (int key : {2, 6}) {
        // Rows 2 and 6 are added through the view's selection model, on top of the focused row 4
        // that focusing already selected.
        grid.selectionModel().select(grid.model().index(grid.model().displayRowOfKey(key), 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ASSERT_EQ(grid.SelectedKeys(), (QList<int>{2, 4, 6}));

    grid.BuildPlayOrder(true);
    EXPECT_EQ(play(4), (QList<int>{4, 6, 4, 6}));
}

TEST_F(ControllerTest, SelectionCountsFollowTheSelection) {
    // A row is already focused once the fixture sets the table, and focusing selects it, so the
    // count starts at 1.
    EXPECT_EQ(grid.SelectedCount(), 1) << "focusing selects the focused row";
    EXPECT_FALSE(grid.HasMultipleSelection());

    grid.SelectAll();
    EXPECT_EQ(grid.SelectedCount(), 10);
    EXPECT_TRUE(grid.HasMultipleSelection());

    grid.ClearSelection();
    EXPECT_FALSE(grid.HasSelection());
    // Clearing the selection leaves the rows themselves in place.
    EXPECT_EQ(grid.RowCount(), 10);
}

TEST_F(ControllerTest, RowMovesStopAtTheEnds) {
    grid.FocusKey(10);
    // NextRow on the last row still returns true and sets BrowseDirection to 1, though the focus
    // cannot move.
    EXPECT_TRUE(grid.NextRow());
    EXPECT_EQ(grid.FocusedKey(), 10);
    EXPECT_EQ(grid.BrowseDirection, 1);

    EXPECT_TRUE(grid.PreviousRow());
    EXPECT_EQ(grid.FocusedKey(), 9);
    EXPECT_EQ(grid.BrowseDirection, -1);

    EXPECT_TRUE(grid.LastRow());
    // CurrentIndex is zero based, so the tenth row is 9; GotoIndex(3) likewise lands on key 4, and
    // an index past the end lands on the last row.
    EXPECT_EQ(grid.CurrentIndex(), 9);
    EXPECT_TRUE(grid.HomeRow());
    EXPECT_EQ(grid.FocusedKey(), 1);

    grid.GotoIndex(3);
    EXPECT_EQ(grid.FocusedKey(), 4);
    grid.GotoIndex(99);
    EXPECT_EQ(grid.FocusedKey(), 10);
}

TEST_F(ControllerTest, FocusingAnUnknownKeyFailsOrRaises) {
    grid.FocusKey(3);
    // An unknown key leaves the focus where it was, while FocusKeyOrFail raises OrviaError for the
    // same key.
    EXPECT_FALSE(grid.FocusKey(77));
    EXPECT_EQ(grid.FocusedKey(), 3);
    EXPECT_THROW(grid.FocusKeyOrFail(77), OrviaError);
}

TEST_F(ControllerTest, FocusMovesTheTablesCurrentRowSoInsertsGoBeforeIt) {
    grid.FocusKey(4);
    EXPECT_EQ(table.currentKey(), 4);

    // Focus made key 4 the table's current row, so the new row gets key 11 at index 3, just before
    // key 4, and the model shows it there.
    table.insertBeforeCurrent(test::playlistRow("/photos", "new.jpg"));

    EXPECT_EQ(table.indexOfKey(11), 3);
    EXPECT_EQ(grid.model().keyAt(3), 11);
}

TEST_F(ControllerTest, DeletingARowKeepsTheFocusOnTheSameFileElseTheFirstRow) {
    grid.FocusKey(5);

    table.removeKey(2);
    EXPECT_EQ(grid.FocusedKey(), 5);

    // Deleting another row keeps the focused key; deleting the focused row moves focus to key 1.
    table.removeKey(5);
    EXPECT_EQ(grid.FocusedKey(), 1);
}

TEST_F(ControllerTest, UpdatesAreShownAtEndUpdateWithTheFocusKept) {
    grid.FocusKey(7);
    grid.BeginUpdate();
    EXPECT_TRUE(grid.IsBusy());
    table.append(test::playlistRow("/photos", "f11.jpg"));
    // While an update is open the model shows no rows; EndUpdate brings them back, including
    // f11.jpg, with focus still on key 7.
    EXPECT_EQ(grid.model().rowCount(), 0);

    grid.EndUpdate();

    EXPECT_FALSE(grid.IsBusy());
    EXPECT_EQ(grid.model().rowCount(), 11);
    EXPECT_EQ(grid.FocusedKey(), 7);
}

TEST_F(ControllerTest, KeysMoveTheFocusInTheFileGridAndGoToTheThumbnailGridOtherwise) {
    grid.FocusKey(5);
    // In the file grid, Left moves to 4, End to 10 and Prior to 1 on this ten-row list; a letter
    // key moves nothing.
    grid.HandleKey(VK_LEFT, Qt::NoModifier);
    EXPECT_EQ(grid.FocusedKey(), 4);
    grid.HandleKey(VK_END, Qt::NoModifier);
    EXPECT_EQ(grid.FocusedKey(), 10);
    grid.HandleKey(VK_PRIOR, Qt::NoModifier);
    EXPECT_EQ(grid.FocusedKey(), 1);
    grid.HandleKey('A', Qt::NoModifier);
    EXPECT_EQ(grid.FocusedKey(), 1);

    grid.SetFileDisplayMode(TKFileDisplayController::dmThumbnails);
    int up = 0;
    int down = 0;
    QObject::connect(&grid, &TKFileDisplayController::thumbnailKeyUp, [&up] { ++up; });
    QObject::connect(&grid, &TKFileDisplayController::thumbnailKeyDown, [&down] { ++down; });
    // In thumbnail view the two down-key calls leave the focus on 1 and set BrowseDirection to 1;
    // together they raise each thumbnail signal once.
    grid.HandleKeyDown(VK_DOWN, Qt::NoModifier);
    grid.HandleKey(VK_DOWN, Qt::NoModifier);
    EXPECT_EQ(grid.FocusedKey(), 1);
    EXPECT_EQ(grid.BrowseDirection, 1);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 1);
}

class LongListTest : public ControllerTest {
protected:
    LongListTest() : ControllerTest(45) {}
};

TEST_F(LongListTest, PagesMoveTwentyRowsAndStopAtTheEnds) {
    grid.FirstRow();
    // A page is twenty rows: 1 goes to 21, then 41, then stops at 45; up from 45 gives 25, then 5,
    // then stops at 1.
    grid.PageDown();
    EXPECT_EQ(grid.FocusedKey(), 21);
    grid.PageDown();
    grid.PageDown();
    EXPECT_EQ(grid.FocusedKey(), 45);
    grid.PageUp();
    EXPECT_EQ(grid.FocusedKey(), 25);
    grid.PageUp();
    grid.PageUp();
    EXPECT_EQ(grid.FocusedKey(), 1);
}

// Rows 1..4 in /a, 5..7 in /b, grouped by folder: heading /a, 1..4, heading /b, 5..7.
class GroupedTest : public ControllerTest {
protected:
    // Passing 0 keeps the base from adding rows, so these seven rows get keys 1..7.
    GroupedTest() : ControllerTest(0) {
        for (int i = 1; i <= 7; ++i) {
            table.append(test::playlistRow(i <= 4 ? "/a" : "/b", QStringLiteral("g%1.jpg").arg(i)));
        }
        // Grouping by the path column puts a heading row before each folder, so display row 0 is a
        // heading.
        grid.model().setGroupColumn(PlaylistModel::colPath);
    }
};

TEST_F(GroupedTest, SteppingAndPlayingSkipGroupHeadings) {
    ASSERT_TRUE(grid.model().isGroupRow(0));
    EXPECT_EQ(grid.FocusedKey(), 1) << "the first file row, not the heading";

    grid.FocusKey(4);
    // Stepping from 4 passes over the /b heading to key 5, whose CurrentIndex is 4, so that index
    // counts file rows only.
    grid.NextRow();
    EXPECT_EQ(grid.FocusedKey(), 5);
    EXPECT_EQ(grid.CurrentIndex(), 4);
    grid.PreviousRow();
    EXPECT_EQ(grid.FocusedKey(), 4);

    startAt(6, PlayOrder::InOrder);
    // The play order also skips headings and wraps from 7 back to 1.
    EXPECT_EQ(play(4), (QList<int>{6, 7, 1, 2}));
}

TEST_F(GroupedTest, HomeInsideTheFirstGroupStaysButFromALaterGroupGoesToTheFirstFile) {
    grid.FocusKey(3);
    // HomeRow returns true both times: from key 3 the focus stays, while from key 6 in the /b
    // group it goes to key 1.
    EXPECT_TRUE(grid.HomeRow());
    EXPECT_EQ(grid.FocusedKey(), 3);

    grid.FocusKey(6);
    EXPECT_TRUE(grid.HomeRow());
    EXPECT_EQ(grid.FocusedKey(), 1);
}

TEST_F(GroupedTest, ChangingTheViewRemovesTheGrouping) {
    // Leaving the details view sets the group column to -1 and leaves just the seven file rows.
    grid.SetFileDisplayMode(TKFileDisplayController::dmSmallThumbs);
    EXPECT_EQ(grid.model().groupColumn(), -1);
    EXPECT_EQ(grid.model().rowCount(), 7);
}

TEST_F(ControllerTest, ViewChangesAreAnnouncedAndCycleBackToFullDetails) {
    QList<int> before;
    QList<int> after;
    QObject::connect(&grid, &TKFileDisplayController::BeforeFileDisplayModeChange,
                     [&before](int mode) { before.append(mode); });
    QObject::connect(&grid, &TKFileDisplayController::AfterDisplayModeChange,
                     [&after](int mode) { after.append(mode); });

    grid.SetFileDisplayMode(TKFileDisplayController::dmFullDetails);
    EXPECT_TRUE(after.isEmpty()) << "the current view is not changed again";

    // Cycling goes 1, 2, 3 and back to 0; mode 4, reached only through SetFileDisplayMode, also
    // cycles to 0, and both signals carry the new mode once per change.
    const QList<int> expected{1, 2, 3, 0};
    for (int mode : expected) {
        grid.CycleDisplayMode();
        EXPECT_EQ(grid.FileDisplayMode(), mode);
    }
    grid.SetFileDisplayMode(TKFileDisplayController::dmLargeThumbnails);
    grid.CycleDisplayMode();
    EXPECT_EQ(grid.FileDisplayMode(), 0);
    EXPECT_EQ(before, (QList<int>{1, 2, 3, 0, 4, 0}));
    EXPECT_EQ(after, before);
}

TEST_F(ControllerTest, ReadsRowsThroughThePathFixer) {
    // The stored folder begins with %, which FixPath replaces with the wildcard value set on the
    // next line.
    table.append(test::playlistRow("%/Photos", "x.jpg"));
    grid.SetWildcardValue("/media/cdrom/");
    const int row = grid.model().displayRowOfKey(11);

    TFileRecord record;
    // Zoom is set beforehand so the test can see RowToFileRecord overwrite it with -1.
    record.Zoom = 100;
    ASSERT_TRUE(grid.RowToFileRecord(row, record));
    EXPECT_EQ(record.ItemNo, 11);
    EXPECT_EQ(record.Path, QStringLiteral("/media/cdrom/Photos/"));
    EXPECT_EQ(record.FullName, QStringLiteral("/media/cdrom/Photos/x.jpg"));
    EXPECT_EQ(record.Kind, mkUnknown) << "the row's code -1 says unknown";
    EXPECT_EQ(record.Zoom, -1);
    EXPECT_EQ(grid.RowFullName(row), record.FullName);

    // An invalid row fails and leaves FullName empty; RowKey gives -1 and RowDate gives 0 for rows
    // out of range.
    EXPECT_FALSE(grid.RowToFileRecord(-1, record));
    EXPECT_TRUE(record.FullName.isEmpty());
    EXPECT_EQ(grid.RowKey(-1), -1);
    EXPECT_EQ(grid.RowDate(99), 0);
}

struct FixPathCase {
    const char* folder;
    bool trailing;
    const char* fixed;
};

void PrintTo(const FixPathCase& c, std::ostream* out) {
    *out << '"' << c.folder << (c.trailing ? "\" with slash" : "\"");
}

class FixPathTest : public ::testing::TestWithParam<FixPathCase> {};

TEST_P(FixPathTest, FixesStoredFolders) {
    TKFileDisplayController grid;
    grid.SetWildcardValue("E:");
    EXPECT_EQ(grid.FixPath(GetParam().folder, GetParam().trailing), QString::fromUtf8(GetParam().fixed));
}

// With wildcard "E:": % becomes the drive; the trailing flag adds or removes the final '/';
// leading spaces go but trailing ones stay; a prefix between two '!' marks or a lone leading '!'
// is dropped; a blank folder gives an empty string.
INSTANTIATE_TEST_SUITE_P(Folders, FixPathTest,
                         ::testing::Values(FixPathCase{"%\\Photos", true, "E:\\Photos/"},
                                           FixPathCase{"%\\Photos", false, "E:\\Photos"},
                                           FixPathCase{"  /data/pics/", false, "/data/pics"},
                                           FixPathCase{"/data/summer ", true, "/data/summer /"},
                                           FixPathCase{"/data/pics", true, "/data/pics/"},
                                           FixPathCase{"!Holiday disc!/data/pics", false, "/data/pics"},
                                           FixPathCase{"!/data", false, "/data"}, FixPathCase{"   ", true, ""}));

TEST(FixPathWildcardTest, AsksForTheDriveOnlyWhenNoneIsSet) {
    TKFileDisplayController grid;
    QString askedFor;
    // The callback receives the unfixed folder as its test file and fills in the drive through its
    // reference argument.
    grid.GetWildcardValue = [&askedFor](QString& value, const QString& testFile) {
        askedFor = testFile;
        value = QStringLiteral("/mnt/disc");
    };

    EXPECT_EQ(grid.FixPath("%/a", true), QStringLiteral("/mnt/disc/a/"));
    EXPECT_EQ(askedFor, QStringLiteral("%/a"));

    askedFor.clear();
    grid.SetWildcardValue("F");
    // Once a value is set, the callback is not asked, and the bare letter F is used as F:.
    EXPECT_EQ(grid.FixPath("%/a", false), QStringLiteral("F:/a"));
    EXPECT_TRUE(askedFor.isEmpty());
}

}  // namespace
}  // namespace orvia
