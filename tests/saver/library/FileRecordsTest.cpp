#include "saver/library/FileRecords.h"

#include "saver/library/TFileRecord.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/library/TdmTempDB.h"
#include "tests/saver/library/PlaylistTableFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

class FileRecordsTest : public ::testing::Test, protected test::PlaylistFormats {
protected:
    FileRecordsTest() {
        settings.ImageStretch = true;
        settings.ImageShrink = true;
        for (const char* name : {"c.jpg", "a.jpg", "b.thm"}) {
            db.AddFileRow(&db.memMode3, -5, true, 1, 0, -5, "/photos", name);
        }
        for (const char* name : {"z.avi", "y.jpg"}) {
            db.AddFileRow(&db.memMode4, -5, true, 1, 0, -5, "/fav", name);
        }
    }

    TdmTempDB db{settings, formats};
    TKFileDisplayController grid;
    FileRecords records{settings, formats, db, grid};
};

TEST_F(FileRecordsTest, ARowGivesARecordWithFalseExtensionAndZoomWorkedOut) {
    records.SetMode(3);
    TFileRecord record;

    ASSERT_TRUE(records.SetFileRecordByNode(record, grid.model().displayRowOfKey(3)));

    EXPECT_EQ(record.FullName, QStringLiteral("/photos/b.thm"));
    EXPECT_EQ(record.ItemNo, 3);
    EXPECT_EQ(record.Extension, FileExtension::of("b.thm")) << "carried from the row";
    EXPECT_EQ(record.Kind, mkImage);
    EXPECT_TRUE(record.IsFalseExtension);
    EXPECT_EQ(record.Zoom, -5);

    EXPECT_FALSE(records.NodeToFileRecord(-1, record));
    EXPECT_TRUE(record.FullName.isEmpty());
}

TEST_F(FileRecordsTest, ANameSetsOnlyTheFieldsItDecides) {
    TFileRecord record;
    record.ItemNo = 9;
    record.OriginalExtension = ".OLD";

    records.SetFileRecordByFileName(record, "/films/clip.avi");

    EXPECT_EQ(record.Filename, QStringLiteral("clip.avi"));
    EXPECT_EQ(record.Path, QStringLiteral("/films/"));
    EXPECT_EQ(record.Extension, FileExtension::of("clip.avi"));
    EXPECT_EQ(record.Kind, mkVideo);
    EXPECT_EQ(record.FileID, -5);
    EXPECT_EQ(record.StorageMethod, -5);
    EXPECT_EQ(record.Zoom, -3) << "default video settings shrink only";
    EXPECT_EQ(record.OriginalExtension, QStringLiteral(".OLD"));

    records.FilenameToFileRecord("/films/clip.avi", record);
    EXPECT_TRUE(record.OriginalExtension.isEmpty());
}

TEST_F(FileRecordsTest, EachModeComesBackToItsRowAndOnlyTheFolderListKeepsItsSort) {
    records.SetMode(3);
    grid.model().sort(PlaylistModel::colFilename);
    grid.FocusKey(2);

    records.SetMode(4);
    EXPECT_EQ(settings.Mode, 4);
    EXPECT_EQ(grid.table(), &db.memMode4);
    EXPECT_EQ(grid.model().sortColumn(), -1) << "favorites show in their own order";
    EXPECT_EQ(grid.FocusedKey(), 1) << "nothing remembered yet: the first row";
    grid.FocusKey(2);

    records.SetMode(3);
    EXPECT_EQ(grid.model().sortColumn(), PlaylistModel::colFilename);
    EXPECT_EQ(grid.FocusedKey(), 2);
    EXPECT_EQ(grid.model().keyAt(0), 2) << "a.jpg sorts first";

    records.SetMode(4);
    EXPECT_EQ(grid.FocusedKey(), 2);
}

}  // namespace
}  // namespace orvia
