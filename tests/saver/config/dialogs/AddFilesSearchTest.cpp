/*
 * Checks the parts behind adding files to favorites: the natural comparison of file names, the
 * joining of the ticked kinds' extension lists, the sorting of found paths by each order, and the
 * folder search with its progress callback and its list of unreadable folders. The sort and search
 * fixtures write small real trees into fresh folders in SetUp, so every test starts from the same
 * files on disk. sortedFound cuts the root off and sorts the names, so search results compare
 * whatever order the walk takes. The unreadable-folder test drops access rights through
 * ActingAsNobody and skips itself when the locked folder can still be read.
 */
#include "saver/config/dialogs/AddFilesSearch.h"

#include "saver/settings/FormatSettings.h"
#include "tests/saver/config/dialogs/AddFilesTestSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvia {
namespace {

// One row of the name table; expected is -1, 0 or 1 and is compared with the sign of the result,
// so any negative or positive value returned passes.
struct NameOrder {
    const char* first;
    const char* second;
    int expected;  // the sign of the comparison
};

class FileNameOrderTest : public ::testing::TestWithParam<NameOrder> {};

TEST_P(FileNameOrderTest, ComparesRunsOfDigitsByValueAndTextWithoutCase) {
    const NameOrder& row = GetParam();
    // Maps any int to -1, 0 or 1 by subtracting two booleans: 7 gives 1 - 0 = 1 and -3 gives 0 - 1
    // = -1.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    EXPECT_EQ(sign(CompareFileNamesNaturally(row.first, row.second)), row.expected);
    // Swapping the arguments must flip the sign, so a row expecting 0 must compare equal in both
    // directions.
    EXPECT_EQ(sign(CompareFileNamesNaturally(row.second, row.first)), -row.expected) << "the order is symmetric";
}

// Worked rows: img2 goes before img10 because 2 < 10 by value; img02 equals img2, since leading
// zeros do not change the value; img007 goes before img10 because 7 < 10; x.jpg goes after x1.jpg,
// since after "x" the digit run 1 goes before the text "."; the empty name goes before "a".
INSTANTIATE_TEST_SUITE_P(Names, FileNameOrderTest,
                         ::testing::Values(NameOrder{"img2.jpg", "img10.jpg", -1},
                                           NameOrder{"Img1.jpg", "img2.jpg", -1}, NameOrder{"img1.jpg", "IMG1.JPG", 0},
                                           NameOrder{"img02.jpg", "img2.jpg", 0},
                                           NameOrder{"img007.jpg", "img10.jpg", -1}, NameOrder{"b.jpg", "A.jpg", 1},
                                           // A run of digits goes before a run of anything else at the same place.
                                           NameOrder{"2019 trip.jpg", "trip.jpg", -1},
                                           NameOrder{"a1.jpg", "a-1.jpg", -1}, NameOrder{"img1.jpg", "img_1.jpg", -1},
                                           NameOrder{"x.jpg", "x1.jpg", 1},
                                           // Numbers longer than any integer still compare by value.
                                           NameOrder{"n99999999999999999999.jpg", "n100000000000000000000.jpg", -1},
                                           NameOrder{"a", "a.jpg", -1}, NameOrder{"", "a", -1}));

// The expected string lists the sound list before the video list, and the custom text comes last
// without a trailing semicolon. Each kind's list ends in ';', so plain concatenation keeps the
// entries apart. A default-constructed kinds value gives only the image and video lists.
TEST(JoinFormatListTest, JoinsTheTickedKindsInTheirFixedOrderThenTheCustomText) {
    FormatSettings formats;
    formats.ImageFormat = "*.jpg;";
    formats.VideoFormat = "*.mp4;";
    formats.SoundFormat = "*.mp3;";
    formats.TextFormat = "*.txt;";
    formats.OfficeFormat = "*.pdf;";
    const AddFilesKinds all{true, true, true, true, true, true, "*.abc"};
    EXPECT_EQ(JoinFormatList(formats, all), "*.jpg;*.mp3;*.mp4;*.txt;*.pdf;*.abc");
    EXPECT_EQ(JoinFormatList(formats, {}), "*.jpg;*.mp4;") << "images and videos are ticked at first";
    EXPECT_EQ(JoinFormatList(formats, {false, false, false, false, false, true, ""}), "")
        << "an empty custom box alone asks for nothing";
}

// Files with sizes, dates, kinds and folders that put them in a different order for each
// way of sorting.
class SortFoundFilesTest : public ::testing::Test {
protected:
    // Each file ranks differently for each key. By name the order is Img1 < img2 < img10. By size
    // it is img2 (100) < Img1 (200) < img10 (300). By date it is img10 (day 1) < Img1 (day 2) <
    // img2 (day 3). The files are written in the order img10, img2, Img1, so found never starts in
    // any sorted order.
    void SetUp() override {
        folder = test::freshFolder(QStringLiteral("sorted"));
        write("b/img10.png", 300, 1);
        write("A/img2.jpg", 100, 3);
        write("a/Img1.gif", 200, 2);
    }
    // Writes `size` bytes, then sets the modification time to noon on the given day of January
    // 2020. A failed ASSERT returns from this helper only, so the path is added to found only when
    // both steps succeed.
    void write(const QString& name, int size, int day) {
        const QString path = folder + "/" + name;
        test::writeFile(path, QByteArray(size, 'x'));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, day), QTime(12, 0)), QFileDevice::FileModificationTime));
        found.append(path);
    }
    // Turns names relative to the fixture folder into the full paths that SortFoundFiles works on.
    QStringList named(const QStringList& names) const {
        QStringList paths;
        for (const QString& name : names) {
            paths.append(folder + "/" + name);
        }
        return paths;
    }

    QString folder;
    QStringList found;
};

// Each descending result must be the exact reverse of the ascending one, which holds only because
// no two of the three files tie on any of these keys.
TEST_F(SortFoundFilesTest, EachOrderSortsByItsOwnKeyBothWays) {
    struct Row {
        AddFilesOrder order;
        QStringList ascending;
    };
    const Row rows[] = {
        {AddFilesOrder::Filename, {"a/Img1.gif", "A/img2.jpg", "b/img10.png"}},
        {AddFilesOrder::Folder, {"a/Img1.gif", "A/img2.jpg", "b/img10.png"}},
        {AddFilesOrder::FileSize, {"A/img2.jpg", "a/Img1.gif", "b/img10.png"}},
        {AddFilesOrder::FileDate, {"b/img10.png", "a/Img1.gif", "A/img2.jpg"}},
        {AddFilesOrder::FileType, {"a/Img1.gif", "A/img2.jpg", "b/img10.png"}},
    };
    for (const Row& row : rows) {
        // Each row starts from a copy of the write order, so one row's result cannot leak into the
        // next row.
        QStringList files = found;
        SortFoundFiles(files, row.order, true);
        EXPECT_EQ(files, named(row.ascending)) << int(row.order);
        SortFoundFiles(files, row.order, false);
        QStringList descending = named(row.ascending);
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(files, descending) << int(row.order);
    }
}

// A path that does not exist must sort first by size and by date. The four x2 names then compare
// equal by name (case and leading zeros are ignored), so the sort must keep their found order in
// both directions: descending here is not the reverse of ascending.
TEST_F(SortFoundFilesTest, AMissingFileCountsAsTheSmallestAndEarliestAndEqualFilesKeepTheirOrder) {
    const QString missing = folder + "/gone.jpg";
    QStringList files = {found.at(0), missing, found.at(1)};
    SortFoundFiles(files, AddFilesOrder::FileSize, true);
    EXPECT_EQ(files.constFirst(), missing);
    SortFoundFiles(files, AddFilesOrder::FileDate, true);
    EXPECT_EQ(files.constFirst(), missing);

    QStringList sameName = {folder + "/b/x2.jpg", folder + "/a/X2.JPG", folder + "/c/x02.jpg", folder + "/c/x002.jpg"};
    const QStringList asFound = sameName;
    SortFoundFiles(sameName, AddFilesOrder::Filename, true);
    EXPECT_EQ(sameName, asFound);
    SortFoundFiles(sameName, AddFilesOrder::Filename, false);
    EXPECT_EQ(sameName, asFound) << "descending keeps equal names in the order found too";
}

// A tree of mixed kinds: photos at the top and in two levels of sub-folders, a text file,
// a file without extension, a hidden photo and a folder whose name begins with a dot.
class AddFilesSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test::freshFolder(QStringLiteral("tree"));
        for (const char* name : {"top.jpg", "notes.txt", "README", ".hidden.jpg", "sub/inner.jpg",
                                 "sub/deeper/deep.png", ".cache/thumb.jpg"}) {
            test::writeFile(folder + "/" + name, "data");
        }
    }
    // mid(folder.size() + 1) drops the root and the slash after it, so <root>/sub/inner.jpg
    // becomes sub/inner.jpg; sorting removes any dependence on the order of the walk.
    QStringList sortedFound(const AddFilesSearch& search) const {
        QStringList names;
        for (const QString& fullName : search.foundFiles()) {
            names.append(fullName.mid(folder.size() + 1));
        }
        names.sort();
        return names;
    }

    QString folder;
};

// The flat search gets the folder with a trailing slash. The expected names, cut after
// folder.size() + 1 characters, show that the found paths still carry a single slash. Its list
// also yields README, the file without an extension, while notes.txt is left out.
TEST_F(AddFilesSearchTest, FindsTheMatchingFilesOfTheFolderAndOptionallyItsSubFolders) {
    AddFilesSearch deep(folder, true, "*.jpg;*.png;");
    deep.run({});
    EXPECT_EQ(sortedFound(deep), (QStringList{".hidden.jpg", "sub/deeper/deep.png", "sub/inner.jpg", "top.jpg"}))
        << "hidden files are included, folders beginning with a dot are not entered";
    EXPECT_TRUE(deep.unreadableFolders().isEmpty());

    AddFilesSearch flat(folder + "/", false, "*.jpg;*.png;*.nothing;");
    flat.run({});
    EXPECT_EQ(sortedFound(flat), (QStringList{".hidden.jpg", "README", "top.jpg"}));
}

// Without sub-folders the callback sees top.jpg, notes.txt, README and .hidden.jpg, and it is
// called for non-matches too. Its count always equals foundFiles().size() at the moment of the
// call.
TEST_F(AddFilesSearchTest, ReportsEveryFileAndStopsWhenAskedKeepingWhatItFound) {
    AddFilesSearch search(folder, false, "*.jpg;*.txt;");
    QStringList reported;
    search.run([&](const QString& fullName, int found) {
        reported.append(fullName);
        EXPECT_EQ(found, search.foundFiles().size());
        return true;
    });
    EXPECT_EQ(reported.size(), 4) << "every file of the folder is reported, matching or not";

    const QString spread = test::freshFolder(QStringLiteral("spread"));
    for (const char* name : {"one/a.jpg", "two/b.jpg", "three/c.jpg"}) {
        test::writeFile(spread + "/" + name, "data");
    }
    AddFilesSearch stopped(spread, true, "*.jpg;");
    // The callback returns false as soon as one file has been found, so the search stops after the
    // first match and keeps it.
    stopped.run([](const QString&, int found) { return found < 1; });
    EXPECT_EQ(stopped.foundFiles().size(), 1) << "no further folder is entered once the first file is found";
}

// Only sub/deeper is locked, so only deep.png is lost. If nothing is unreadable and all four files
// are found, the lock had no effect and the test skips.
TEST_F(AddFilesSearchTest, AnUnreadableSubFolderIsNamedAndTheRestIsStillFound) {
    const QString locked = folder + "/sub/deeper";
    AddFilesSearch search(folder, true, "*.jpg;*.png;");
    {
        const test::LockedFolder lock(locked);
        const test::ActingAsNobody nobody;
        search.run({});
    }
    if (search.unreadableFolders().isEmpty() && search.foundFiles().size() == 4) {
        GTEST_SKIP() << "this process reads any folder, so none can be made unreadable";
    }
    EXPECT_EQ(search.unreadableFolders(), QStringList{locked});
    EXPECT_EQ(sortedFound(search), (QStringList{".hidden.jpg", "sub/inner.jpg", "top.jpg"}));
}

// A missing root yields no files and is itself listed as unreadable, with or without sub-folders.
TEST_F(AddFilesSearchTest, AFolderThatIsGoneIsUnreadableAndYieldsNothing) {
    for (const bool subFolders : {true, false}) {
        AddFilesSearch search(folder + "/gone", subFolders, "*.jpg;");
        search.run({});
        EXPECT_TRUE(search.foundFiles().isEmpty());
        EXPECT_EQ(search.unreadableFolders(), QStringList{folder + "/gone"}) << subFolders;
    }
}

}  // namespace
}  // namespace orvia
