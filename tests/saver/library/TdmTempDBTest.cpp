/*
 * Tests the temporary playlist store, which keeps a folder-mode table (memMode3) and a favorites
 * table (memMode4). It covers adding rows from fields, from names, from folder listing entries and
 * for missing files, then locating, deleting and renaming rows. The fixture takes its settings and
 * format lists from the PlaylistFormats base and points folderTable at the mode 3 table. Tests
 * check the stored fields, which listing entries are accepted, and that the hidden-files setting
 * is read once per store.
 */
#include "saver/library/TdmTempDB.h"

#include "platform/ScriptedDialogService.h"
#include "saver/library/PlaylistModel.h"
#include "tests/saver/library/PlaylistTableFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

using test::keysInOrder;

class TdmTempDBTest : public ::testing::Test, protected test::PlaylistFormats {
protected:
    // Base classes are built before members, so settings and formats exist when db receives them.
    TdmTempDB db{settings, formats};
    PlaylistTable* folderTable = &db.memMode3;

    // Records a failure unless the table has exactly one row, but still returns row 0.
    const PlaylistRow& onlyRow() const {
        EXPECT_EQ(folderTable->rowCount(), 1);
        return folderTable->rowAt(0);
    }
};

TEST_F(TdmTempDBTest, TableForModeGivesTheFolderAndFavoritesTablesOnly) {
    // Only modes 3 and 4 have tables; any other mode gives nullptr, and AddFileRow on a null table
    // returns -1.
    EXPECT_EQ(db.TableForMode(3), &db.memMode3);
    EXPECT_EQ(db.TableForMode(4), &db.memMode4);
    EXPECT_EQ(db.TableForMode(2), nullptr);
    EXPECT_TRUE(db.memMode3.isOpen());
    EXPECT_EQ(db.AddFileRow(db.TableForMode(5), -5, true, 1, 0, -5, "/p", "a.jpg"), -1);
}

TEST_F(TdmTempDBTest, AddFileRowStoresTheFieldsAsRowsOfThisSystem) {
    // The folder's surrounding spaces and trailing slash are dropped when stored; the extension is
    // kept upper case with its dot, and this .jpg gets file type code 1.
    const int key = db.AddFileRow(folderTable, -5, true, 1234, 45000.5, -5, "  /photos/trip/", "Beach.jpg");

    const PlaylistRow& row = onlyRow();
    EXPECT_EQ(row.KeyID, key);
    EXPECT_EQ(row.Path, QStringLiteral("/photos/trip"));
    EXPECT_EQ(row.Filename, QStringLiteral("Beach.jpg"));
    EXPECT_EQ(row.OriginalExtension, QStringLiteral(".JPG"));
    EXPECT_EQ(row.ZMTFileType, 1);
    EXPECT_EQ(row.FileSize, 1234);
    EXPECT_EQ(row.FileDate, 45000.5);
    EXPECT_EQ(row.FileID, -5);
    EXPECT_EQ(row.PathID, -5);
    EXPECT_EQ(row.StorageMethod, -5);
}

TEST_F(TdmTempDBTest, ALongExtensionIsCutButTheKindComesFromTheFullName) {
    db.AddFileRow(folderTable, -5, true, 1, 0, -5, "/scans", "head.dicom");

    // The stored extension column keeps only a dot and four letters, .DICO, while the kind comes
    // from the full DICOM, which the row carries as text.
    EXPECT_EQ(onlyRow().OriginalExtension, QStringLiteral(".DICO"));
    EXPECT_EQ(onlyRow().ZMTFileType, MediaKindToCode(mkImage));
    EXPECT_EQ(onlyRow().Extension.text, QStringLiteral("DICOM")) << "carried in full beside the column";
}

TEST_F(TdmTempDBTest, AMissingFileIsARowWithUnknownSizeAndDateShownAsEmptyCells) {
    ASSERT_TRUE(db.AddMissingFile(folderTable, "/gone/away.avi", true));

    EXPECT_EQ(onlyRow().Path, QStringLiteral("/gone"));
    EXPECT_EQ(onlyRow().Filename, QStringLiteral("away.avi"));
    // A missing file is stored with size -9 and date 0, which the model shows as empty cells.
    EXPECT_EQ(onlyRow().FileSize, -9);
    EXPECT_EQ(onlyRow().FileDate, 0);
    EXPECT_EQ(onlyRow().ZMTFileType, MediaKindToCode(mkVideo));

    PlaylistModel model;
    model.setTable(folderTable);
    EXPECT_EQ(model.index(0, PlaylistModel::colFileSize).data().toString(), QString());
    EXPECT_EQ(model.index(0, PlaylistModel::colFileDate).data().toString(), QString());
    EXPECT_EQ(model.index(0, PlaylistModel::colFilename).data().toString(), QStringLiteral("away.avi"));
}

TEST_F(TdmTempDBTest, AddFileByNameTakesSizeAndDateFromDiskOrAddsAMissingEntry) {
    const QString folder = test::freshFolder("byname");
    test::writeFile(folder + "/pic.jpg", "12345");
    test::writeFile(folder + "/.hidden.jpg", "1");

    // All four calls return true but only two rows are added: pic.jpg with size 5 and its date
    // from disk, and none.jpg as a missing entry; the hidden file and the folder are skipped.
    EXPECT_TRUE(db.AddFileByName(folderTable, folder + "/pic.jpg", true));
    EXPECT_TRUE(db.AddFileByName(folderTable, folder + "/none.jpg", true));
    EXPECT_TRUE(db.AddFileByName(folderTable, folder + "/.hidden.jpg", true)) << "true, though not added";
    EXPECT_TRUE(db.AddFileByName(folderTable, folder, true)) << "a folder is found but not added";

    ASSERT_EQ(folderTable->rowCount(), 2);
    EXPECT_EQ(folderTable->rowAt(0).FileSize, 5);
    EXPECT_GT(folderTable->rowAt(0).FileDate, 0);
    EXPECT_EQ(folderTable->rowAt(0).Path, folder);
    EXPECT_EQ(folderTable->rowAt(1).FileSize, -9);
}

// Builds a listing entry in /p/ with size 10 and the current time, so each test varies only the
// name and the attributes.
FoundFile entry(const char* name, FileAttributes attributes) {
    FoundFile found;
    found.folder = QStringLiteral("/p/");
    found.name = QString::fromUtf8(name);
    found.extension = FileExtension::of(found.name);  // as the folder listing works it out
    found.size = 10;
    found.lastWrite = QDateTime::currentDateTimeUtc();
    found.attributes = attributes;
    return found;
}

TEST_F(TdmTempDBTest, AcceptsPlainAndReadOnlyFilesButNoFoldersSystemEntriesOrShortcuts) {
    // Archive and read-only files are added, while directories, system entries and .lnk shortcuts
    // are refused with false.
    EXPECT_TRUE(db.AddFoundFile(folderTable, entry("a.jpg", FileAttribute::Archive), true, "/p"));
    EXPECT_TRUE(
        db.AddFoundFile(folderTable, entry("b.jpg", FileAttribute::Archive | FileAttribute::ReadOnly), true, "/p"));
    EXPECT_FALSE(db.AddFoundFile(folderTable, entry("dir.jpg", FileAttribute::Directory), true, "/p"));
    EXPECT_FALSE(db.AddFoundFile(folderTable, entry("fifo.jpg", FileAttribute::System), true, "/p"));
    EXPECT_FALSE(db.AddFoundFile(folderTable, entry("link.lnk", FileAttribute::Archive), true, "/p"));
    EXPECT_EQ(folderTable->rowCount(), 2);
}

TEST_F(TdmTempDBTest, HiddenFilesCountAsTheSettingWasAtFirstUse) {
    const FoundFile hidden = entry(".h.jpg", FileAttribute::Archive | FileAttribute::Hidden);
    // The hidden-files setting is taken at the store's first use: a later change has no effect,
    // and a store built after the change keeps accepting hidden files even once the setting is
    // turned off again.
    EXPECT_FALSE(db.AddFoundFile(folderTable, hidden, true, "/p"));
    settings.ShowHiddenFiles = true;
    EXPECT_FALSE(db.AddFoundFile(folderTable, hidden, true, "/p")) << "the change waits for the next start";

    TdmTempDB nextStart(settings, formats);
    EXPECT_TRUE(nextStart.AddFoundFile(&nextStart.memMode3, hidden, true, "/p"));
    settings.ShowHiddenFiles = false;
    EXPECT_TRUE(nextStart.AddFoundFile(&nextStart.memMode3, hidden, true, "/p"));
}

TEST_F(TdmTempDBTest, AnEntryWithoutTimeIsDatedNow) {
    FoundFile found = entry("a.jpg", FileAttribute::Archive);
    // A null lastWrite is dated when the row is added; the check bounds the date only from below,
    // by the time taken before the call.
    found.lastWrite = QDateTime();
    const TDateTime before = DateTimeFromQt(QDateTime::currentDateTime());

    ASSERT_TRUE(db.AddFoundFile(folderTable, found, true, "/p"));

    EXPECT_GE(onlyRow().FileDate, before);
}

TEST_F(TdmTempDBTest, LocatesByKeyAndByNameInTheTableOfTheCurrentMode) {
    db.AddFileRow(folderTable, -5, true, 1, 0, -5, "/p", "a.jpg");
    const int bKey = db.AddFileRow(folderTable, -5, true, 1, 0, -5, "/p", "b.jpg");
    db.AddFileRow(&db.memMode4, -5, true, 1, 0, -5, "/q", "c.jpg");

    // Keys start at 1 in each table; LocateFile matches a full or a bare name, and /P/b.jpg
    // failing shows the match is case sensitive.
    EXPECT_TRUE(db.LocateKey(folderTable, 1));
    EXPECT_FALSE(db.LocateKey(folderTable, 42));
    EXPECT_TRUE(db.LocateFile(folderTable, "/p/b.jpg"));
    EXPECT_TRUE(db.LocateFile(folderTable, "b.jpg"));
    EXPECT_FALSE(db.LocateFile(folderTable, "/P/b.jpg"));

    // FindFileKey searches only the table of settings.Mode, so c.jpg, key 1 in memMode4, is found
    // only in mode 4, and mode 5 has no table.
    settings.Mode = 3;
    EXPECT_EQ(db.FindFileKey("/p/b.jpg"), bKey);
    EXPECT_EQ(db.FindFileKey("/q/c.jpg"), -1);
    settings.Mode = 4;
    EXPECT_EQ(db.FindFileKey("/q/c.jpg"), 1);
    settings.Mode = 5;
    EXPECT_EQ(db.FindFileKey("/q/c.jpg"), -1);
}

TEST_F(TdmTempDBTest, DeleteKeyAndEmptyTable) {
    db.AddFileRow(folderTable, -5, true, 1, 0, -5, "/p", "a.jpg");
    db.AddFileRow(folderTable, -5, true, 1, 0, -5, "/p", "b.jpg");

    // A second delete of the same key fails; EmptyTable removes every row but leaves the table
    // open.
    EXPECT_TRUE(db.DeleteKey(folderTable, 1));
    EXPECT_FALSE(db.DeleteKey(folderTable, 1));
    EXPECT_EQ(keysInOrder(*folderTable), QList<int>{2});

    EXPECT_TRUE(db.EmptyTable(folderTable));
    EXPECT_TRUE(folderTable->isEmpty());
    EXPECT_TRUE(folderTable->isOpen());
}

class TdmTempDBRenameTest : public TdmTempDBTest {
protected:
    TdmTempDBRenameTest() {
        // Two rows are named b.jpg, and key 2 in /other comes before key 3 in /p.
        db.AddFileRow(folderTable, -5, true, 1, 0, -5, "/p", "a.jpg");      // key 1
        db.AddFileRow(folderTable, -5, true, 1, 0, -5, "/other", "b.jpg");  // key 2
        db.AddFileRow(folderTable, -5, true, 1, 0, -5, "/p", "b.jpg");      // key 3
    }
};

TEST_F(TdmTempDBRenameTest, RenamingOntoAnotherRowsNameDeletesThatRowFirst) {
    // Mode 3, key 1, an empty folder and a new name: the row keeps its folder /p, and the first
    // b.jpg in any folder, key 2 in /other, is deleted before key 1 becomes b.jpg.
    ASSERT_TRUE(db.RenameRow(3, 1, "", "b.jpg"));

    EXPECT_EQ(keysInOrder(*folderTable), (QList<int>{1, 3})) << "the first b.jpg in any folder went";
    EXPECT_EQ(folderTable->rowAt(0).Filename, QStringLiteral("b.jpg"));
    EXPECT_EQ(folderTable->rowAt(0).Path, QStringLiteral("/p"));
    EXPECT_EQ(folderTable->rowAt(0).OriginalExtension, QStringLiteral(".JPG"));
}

TEST_F(TdmTempDBRenameTest, ARenamedRowKeepsItsStoredExtensionButCarriesTheNewOne) {
    // The stored extension stays .JPG and the kind code stays image, while the carried extension
    // becomes that of a.gif.
    ASSERT_TRUE(db.RenameRow(3, 1, "", "a.gif"));

    const PlaylistRow& renamed = folderTable->rowAt(0);
    EXPECT_EQ(renamed.OriginalExtension, QStringLiteral(".JPG"));
    EXPECT_EQ(renamed.ZMTFileType, MediaKindToCode(mkImage));
    EXPECT_EQ(renamed.Extension, FileExtension::of("a.gif"));
}

TEST_F(TdmTempDBRenameTest, RenamingIntoAFolderReplacesTheRowOfThatNameThere) {
    // Moving key 1 into /other replaces /other/b.jpg, key 2; the stored path loses its trailing
    // slash, and PathID becomes -5.
    ASSERT_TRUE(db.RenameRow(3, 1, "/other/", "b.jpg"));

    EXPECT_EQ(keysInOrder(*folderTable), (QList<int>{1, 3}));
    EXPECT_EQ(folderTable->rowAt(0).Path, QStringLiteral("/other"));
    EXPECT_EQ(folderTable->rowAt(0).PathID, -5);
}

TEST_F(TdmTempDBRenameTest, RenamingToItsOwnNameOrAnUnknownKeyChangesNothing) {
    // Renaming key 3 to its own name returns false and deletes nothing, whether the folder is
    // empty or its own /p; an unknown key 99 changes nothing either.
    EXPECT_FALSE(db.RenameRow(3, 3, "", "b.jpg")) << "even though /other/b.jpg comes first";
    EXPECT_FALSE(db.RenameRow(3, 3, "/p", "b.jpg"));
    EXPECT_FALSE(db.RenameRow(3, 99, "", "a.jpg"));

    EXPECT_EQ(keysInOrder(*folderTable), (QList<int>{1, 2, 3}));
}

TEST_F(TdmTempDBRenameTest, AModeWithoutTableWarns) {
    // The scripted service records the message instead of showing a dialog while guard is alive.
    ScriptedDialogService dialogs;
    DialogService::Override guard(dialogs);

    // Mode 7 has no table, so the rename fails with exactly one warning.
    EXPECT_FALSE(db.RenameRow(7, 1, "", "x.jpg"));

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Error no table!"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
}

}  // namespace
}  // namespace orvia
