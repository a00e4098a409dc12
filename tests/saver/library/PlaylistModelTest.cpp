#include "saver/library/PlaylistModel.h"

#include "saver/library/PlaylistTable.h"
#include "tests/saver/library/PlaylistTableFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// Keys 1..5: sizes 30, 10, 30, 20, 10 in folders /b, /a, /a, /b, /a.
class PlaylistModelTest : public ::testing::Test {
protected:
    PlaylistModelTest() {
        table.open();
        const int sizes[] = {30, 10, 30, 20, 10};
        const char* folders[] = {"/b", "/a", "/a", "/b", "/a"};
        for (int i = 0; i < 5; ++i) {
            PlaylistRow row = test::playlistRow(folders[i], QStringLiteral("f%1").arg(i + 1));
            row.FileSize = sizes[i];
            table.append(row);
        }
        model.setTable(&table);
    }

    QList<int> displayedKeys() const {
        QList<int> keys;
        for (int row = 0; row < model.rowCount(); ++row) {
            keys.append(model.keyAt(row));
        }
        return keys;
    }

    PlaylistTable table;
    PlaylistModel model;
};

TEST_F(PlaylistModelTest, SortsByAColumnKeepingTableOrderAmongEqualRows) {
    EXPECT_EQ(displayedKeys(), (QList<int>{1, 2, 3, 4, 5}));

    model.sort(PlaylistModel::colFileSize, Qt::DescendingOrder);
    EXPECT_EQ(displayedKeys(), (QList<int>{1, 3, 4, 2, 5}));
    EXPECT_EQ(model.displayRowOfKey(4), 2);

    model.sort(-1);
    EXPECT_EQ(displayedKeys(), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(PlaylistModelTest, GroupsRowsUnderHeadingRowsThatAreNoFiles) {
    model.setGroupColumn(PlaylistModel::colPath);
    model.sort(PlaylistModel::colFileSize);

    EXPECT_EQ(displayedKeys(), (QList<int>{-1, 2, 5, 3, -1, 4, 1}));
    EXPECT_TRUE(model.isGroupRow(0));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("/a"));
    EXPECT_EQ(model.rowAt(4), nullptr);
    EXPECT_EQ(model.displayRowOfKey(1), 6);
}

TEST_F(PlaylistModelTest, FollowsEditsOfTheTableInEveryOrder) {
    model.sort(PlaylistModel::colFileSize);
    PlaylistRow bigger = table.rowAt(1);
    bigger.FileSize = 99;
    table.updateRow(2, bigger);
    EXPECT_EQ(displayedKeys().last(), 2) << "an edited row moves to its sorted place";

    table.removeKey(2);
    EXPECT_EQ(model.displayRowOfKey(2), -1);
    EXPECT_EQ(model.rowCount(), 4);

    model.sort(-1);
    table.append(test::playlistRow("/c", "f6"));
    EXPECT_EQ(displayedKeys(), (QList<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(model.index(4, PlaylistModel::colFilename).data().toString(), QStringLiteral("f6"));
}

TEST_F(PlaylistModelTest, ASuspendedModelShowsNothingAndCatchesUpOnResume) {
    model.sort(PlaylistModel::colFileSize);
    model.setSuspended(true);
    table.append(test::playlistRow("/a", "f6"));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.keyAt(0), -1);

    model.setSuspended(false);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.keyAt(0), 6) << "size 0 sorts first";
}

TEST(PlaylistModelLifetimeTest, ATableThatGoesAwayLeavesAnEmptyModel) {
    PlaylistModel model;
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    {
        PlaylistTable table;
        table.open();
        table.append(test::playlistRow("/a", "f1"));
        model.setTable(&table);
        resets = 0;
    }
    EXPECT_EQ(model.table(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets, 1) << "the views are told";
}

}  // namespace
}  // namespace orvia
