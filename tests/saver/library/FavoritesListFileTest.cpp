#include "saver/library/FavoritesListFile.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>

namespace orvia {
namespace {

TEST(FavoritesListFileTest, ReadsEveryLineButBlobLines) {
    const QString folder = test::freshFolder("lists");
    const QString list = folder + "/mixed.m3u";
    test::writeFile(list, "/a/one.jpg\r\nblob#123\r\n\r\n#EXTM3U\nsong.mp3\rBLOB#x\r\n/b/l\xc3\xa9.png");
    EXPECT_EQ(FavoritesListFile::read(list),
              QStringList({"/a/one.jpg", "", folder + "/#EXTM3U", folder + "/song.mp3", "/b/lé.png"}));
    EXPECT_EQ(FavoritesListFile::lineCount(list), 7);
}

// Lists are read in blocks; a line end or a character may fall across two of them.
TEST(FavoritesListFileTest, LinesRunningAcrossReadBlocksReadWhole) {
    constexpr int kBlock = 64 * 1024;
    const QString folder = test::freshFolder("lists");
    const QByteArray longName =
        '/' + QByteArray(kBlock - 2, 'a');  // its CR ends the first block, its LF starts the next
    const QByteArray splitCharacter = '/' + QByteArray(kBlock - 2, 'b') + "\xc3\xa9";  // the é falls across
    for (const QByteArray& first : {longName, splitCharacter}) {
        const QString list = folder + "/long.fvt";
        test::writeFile(list, first + "\r\n/next.jpg\r\n");
        EXPECT_EQ(FavoritesListFile::read(list), QStringList({QString::fromUtf8(first), "/next.jpg"}));
        EXPECT_EQ(FavoritesListFile::lineCount(list), 2);
    }
}

// As in every player's playlists, a relative entry names a file beside the list, not one
// in whatever folder the program was started from.
TEST(FavoritesListFileTest, RelativeEntriesStandBesideTheList) {
    const QString folder = test::freshFolder("lists");
    test::writeFile(folder + "/sub/list.fvt", "a.jpg\r\n./b c.jpg\r\n../up.jpg\r\n/abs.jpg\r\nE:\\Pics\\x.jpg\r\n");
    EXPECT_EQ(FavoritesListFile::read(folder + "/sub/list.fvt"),
              QStringList(
                  {folder + "/sub/a.jpg", folder + "/sub/b c.jpg", folder + "/up.jpg", "/abs.jpg", "E:\\Pics\\x.jpg"}));
}

TEST(FavoritesListFileTest, WritesCrLfLinesAndReportsFailures) {
    const QString folder = test::freshFolder("lists");
    ASSERT_TRUE(FavoritesListFile::write(folder + "/a.fvt", {"/a/one.jpg", "", "/b/two.png"}));
    EXPECT_EQ(test::readFile(folder + "/a.fvt"), "/a/one.jpg\r\n\r\n/b/two.png\r\n");

    EXPECT_FALSE(FavoritesListFile::write(folder + "/missing/a.fvt", {"/a/one.jpg"}));
    EXPECT_FALSE(FavoritesListFile::read(folder + "/missing/a.fvt"));
    EXPECT_FALSE(FavoritesListFile::lineCount(folder + "/missing/a.fvt"));
}

// A disk that fills while a list is saved keeps the old list and says the save failed;
// the last part of the new list would otherwise be lost in a flush nobody checked.
TEST(FavoritesListFileTest, ASaveThatCannotBeWrittenWholeKeepsTheOldList) {
    const QString folder = test::freshFolder("favorites-full");
    const QString list = folder + "/Holiday.fvt";
    ASSERT_TRUE(FavoritesListFile::write(list, {"/photos/a.jpg"}));
    const QByteArray before = test::readFile(list);
    QStringList many;
    for (int entry = 0; entry < 200; ++entry) {
        many << QStringLiteral("/photos/holiday/picture%1.jpg").arg(entry);
    }
    {
        const test::FileSizeLimit limit(64);
        if (!limit.active()) {
            GTEST_SKIP() << "cannot lower the file size limit to make writes fail";
        }
        EXPECT_FALSE(FavoritesListFile::write(list, many));
    }
    EXPECT_EQ(test::readFile(list), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList("Holiday.fvt")) << "no partial file left";
}

TEST(FavoritesListFileTest, AListWithoutLinesReadsAsEmpty) {
    const QString list = test::freshFolder("lists") + "/empty.fvt";
    test::writeFile(list, "");
    EXPECT_EQ(FavoritesListFile::read(list), QStringList());
}

}  // namespace
}  // namespace orvia
