#include "saver/library/FavoritesListFile.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(FavoritesListFileTest, ReadsEveryLineButBlobLines) {
    const QString list = test::freshFolder("lists") + "/mixed.m3u";
    test::writeFile(list, "/a/one.jpg\r\nblob#123\r\n\r\n#EXTM3U\nsong.mp3\rBLOB#x\r\n/b/l\xc3\xa9.png");
    EXPECT_EQ(FavoritesListFile::read(list), QStringList({"/a/one.jpg", "", "#EXTM3U", "song.mp3", "/b/lé.png"}));
    EXPECT_EQ(FavoritesListFile::lineCount(list), 7);
}

TEST(FavoritesListFileTest, WritesCrLfLinesAndReportsFailures) {
    const QString folder = test::freshFolder("lists");
    ASSERT_TRUE(FavoritesListFile::write(folder + "/a.fvt", {"/a/one.jpg", "", "/b/two.png"}));
    EXPECT_EQ(test::readFile(folder + "/a.fvt"), "/a/one.jpg\r\n\r\n/b/two.png\r\n");

    EXPECT_FALSE(FavoritesListFile::write(folder + "/missing/a.fvt", {"/a/one.jpg"}));
    EXPECT_FALSE(FavoritesListFile::read(folder + "/missing/a.fvt"));
    EXPECT_FALSE(FavoritesListFile::lineCount(folder + "/missing/a.fvt"));
}

TEST(FavoritesListFileTest, AListWithoutLinesReadsAsEmpty) {
    const QString list = test::freshFolder("lists") + "/empty.fvt";
    test::writeFile(list, "");
    EXPECT_EQ(FavoritesListFile::read(list), QStringList());
}

}  // namespace
}  // namespace orvia
