#include "saver/library/PlaylistTable.h"

#include "tests/saver/library/PlaylistTableFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

using test::keysInOrder;
using test::playlistRow;

class PlaylistTableTest : public ::testing::Test {
protected:
    PlaylistTableTest() { table.open(); }
    PlaylistTable table;
};

TEST_F(PlaylistTableTest, CutsFieldsToTheirWidthsSoTheFullNameNoLongerMatches) {
    const QString longName = QString(210, u'n') + QStringLiteral(".jpg");
    const QString longFolder = QStringLiteral("/") + QString(260, u'f');
    PlaylistRow row = playlistRow(longFolder, longName);
    row.OriginalExtension = QStringLiteral(".DICOM");
    table.append(row);

    const PlaylistRow& stored = table.rowAt(0);
    EXPECT_EQ(stored.Filename, longName.left(200));
    EXPECT_EQ(stored.Path, longFolder.left(250));
    EXPECT_EQ(stored.OriginalExtension, QStringLiteral(".DICO"));
    EXPECT_EQ(table.indexOfFile(longName, longFolder), -1);
    EXPECT_EQ(table.indexOfFile(longName.left(200), longFolder.left(250)), 0);
}

TEST_F(PlaylistTableTest, LocatesFilesByExactNameAndFolder) {
    table.append(playlistRow("/photos", "a.jpg"));
    table.append(playlistRow("/other", "b.jpg"));
    table.append(playlistRow("/photos", "b.jpg"));

    EXPECT_EQ(table.indexOfFile("b.jpg", "/photos"), 2);
    EXPECT_EQ(table.indexOfFile("b.jpg", ""), 1) << "by name alone, the first in table order";
    EXPECT_EQ(table.indexOfFile("A.jpg", "/photos"), -1);
    EXPECT_EQ(table.indexOfFile("a.jpg", "/Photos"), -1);
    EXPECT_EQ(table.indexOfFile("B.JPG", ""), -1);

    EXPECT_TRUE(table.locateFile("a.jpg", "/photos"));
    EXPECT_EQ(table.currentIndex(), 0);
    EXPECT_FALSE(table.locateFile("A.JPG", "/photos"));
    EXPECT_EQ(table.currentIndex(), 0) << "a failed search leaves the current row";
}

TEST_F(PlaylistTableTest, InsertsBeforeTheCurrentRowAndKeepsKeyLookupsInStep) {
    table.append(playlistRow("/p", "1"));
    table.append(playlistRow("/p", "2"));
    table.append(playlistRow("/p", "3"));
    ASSERT_TRUE(table.locateKey(2));

    const int inserted = table.insertBeforeCurrent(playlistRow("/p", "4"));

    EXPECT_EQ(inserted, 4);
    EXPECT_EQ(keysInOrder(table), (QList<int>{1, 4, 2, 3}));
    EXPECT_EQ(table.currentKey(), 4);
    EXPECT_EQ(table.indexOfKey(2), 2);
    EXPECT_EQ(table.indexOfKey(3), 3);
}

TEST_F(PlaylistTableTest, RemovingARowMovesLaterRowsAndTheCurrentRow) {
    for (const char* name : {"a", "b", "dup", "dup"}) {
        table.append(playlistRow("/p", name));
    }

    ASSERT_TRUE(table.removeKey(3));

    EXPECT_EQ(keysInOrder(table), (QList<int>{1, 2, 4}));
    EXPECT_EQ(table.indexOfKey(4), 2);
    EXPECT_EQ(table.indexOfKey(3), -1);
    EXPECT_EQ(table.currentKey(), 4) << "the row after the deleted one";
    EXPECT_EQ(table.indexOfFile("dup", "/p"), 2) << "the remaining duplicate is still found";
    EXPECT_FALSE(table.removeKey(3));

    ASSERT_TRUE(table.removeKey(4));
    EXPECT_EQ(table.currentKey(), 2) << "after the last row went, the row before it";
}

TEST_F(PlaylistTableTest, UpdatingARowReindexesItsNameButKeepsItsKey) {
    table.append(playlistRow("/p", "old.jpg"));

    ASSERT_TRUE(table.updateRow(1, playlistRow("/q", "new.jpg")));

    EXPECT_EQ(table.rowAt(0).KeyID, 1);
    EXPECT_EQ(table.indexOfFile("old.jpg", ""), -1);
    EXPECT_EQ(table.indexOfFile("new.jpg", "/q"), 0);
    EXPECT_FALSE(table.updateRow(99, playlistRow("/q", "x")));
}

TEST_F(PlaylistTableTest, ClosingDiscardsRowsAndRestartsKeysWhileClearingKeepsCounting) {
    table.append(playlistRow("/p", "a"));
    table.append(playlistRow("/p", "b"));

    table.clear();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.currentIndex(), -1);
    EXPECT_EQ(table.append(playlistRow("/p", "c")), 3);

    table.close();
    EXPECT_EQ(table.append(playlistRow("/p", "d")), -1) << "a closed table takes no rows";
    EXPECT_EQ(table.indexOfFile("c", ""), -1);
    table.open();
    EXPECT_EQ(table.append(playlistRow("/p", "e")), 1);
}

}  // namespace
}  // namespace orvia
