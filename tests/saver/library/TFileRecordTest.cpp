/*
 * Tests TFileRecord's reset, the zoom code ZoomForKind picks from a media kind's stretch and
 * shrink settings, and the splitting of a full name into folder and file name.
 */
#include "saver/library/TFileRecord.h"

#include "saver/settings/TSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(TFileRecordTest, ClearingEmptiesEverythingButTheItemNumber) {
    // Every field first gets a non-default value, so each expectation after clear proves a reset
    // rather than an untouched default; ItemNo alone must keep its value.
    TFileRecord record;
    record.FileID = 3;
    record.ItemNo = 12;
    record.Filename = "a.jpg";
    record.FullName = "/p/a.jpg";
    record.Extension = FileExtension::of(record.Filename);
    record.Kind = mkVideo;
    record.StorageMethod = -5;
    record.IsFalseExtension = true;
    record.LoadScale = 4;
    record.Zoom = 150;

    record.clear();

    EXPECT_EQ(record.ItemNo, 12);
    EXPECT_EQ(record.FileID, -1);
    EXPECT_EQ(record.PathID, -1);
    EXPECT_TRUE(record.Filename.isEmpty());
    EXPECT_TRUE(record.FullName.isEmpty());
    EXPECT_EQ(record.Extension, FileExtension{});
    EXPECT_EQ(record.Kind, mkUnknown);
    EXPECT_EQ(record.StorageMethod, -1);
    EXPECT_FALSE(record.IsFalseExtension);
    EXPECT_EQ(record.LoadScale, 1);
    EXPECT_EQ(record.Zoom, -1);
}

// One row of the zoom table: the media kind, that kind's stretch and shrink settings, and the code
// ZoomForKind must return.
struct ZoomCase {
    TMediaKind kind;
    bool stretch;
    bool shrink;
    qint32 zoom;
};

// Names each case by kind and switches, so a failing instance is identifiable in gtest output.
void PrintTo(const ZoomCase& c, std::ostream* out) {
    *out << "kind " << int(c.kind) << (c.stretch ? " stretch" : "") << (c.shrink ? " shrink" : "");
}

class ZoomForKindTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomForKindTest, FollowsTheStretchAndShrinkSettingsOfTheKind) {
    const ZoomCase& c = GetParam();
    TSettings settings;
    // The other kind's settings are set the opposite way, so a mix-up shows.
    settings.ImageStretch = c.kind == mkImage ? c.stretch : !c.stretch;
    settings.ImageShrink = c.kind == mkImage ? c.shrink : !c.shrink;
    settings.VideoStretch = c.kind == mkVideo ? c.stretch : !c.stretch;
    settings.VideoShrink = c.kind == mkVideo ? c.shrink : !c.shrink;
    EXPECT_EQ(ZoomForKind(c.kind, settings), c.zoom);
}

// For images the four switch combinations give -5, -4, -3 and -1; video follows the same codes for
// the cases listed; sound and text give -1 even with both switches on.
INSTANTIATE_TEST_SUITE_P(Kinds, ZoomForKindTest,
                         ::testing::Values(ZoomCase{mkImage, true, true, -5}, ZoomCase{mkImage, true, false, -4},
                                           ZoomCase{mkImage, false, true, -3}, ZoomCase{mkImage, false, false, -1},
                                           ZoomCase{mkVideo, true, true, -5}, ZoomCase{mkVideo, false, true, -3},
                                           ZoomCase{mkSound, true, true, -1}, ZoomCase{mkText, true, true, -1}));

TEST(TFileRecordTest, SplitsFullNamesAtTheLastSeparator) {
    // Both '/' and '\\' count as separators; the folder keeps its trailing separator, and a bare
    // name has an empty folder and is its own file name.
    EXPECT_EQ(FolderOfFile("/a/b/c.jpg"), QStringLiteral("/a/b/"));
    EXPECT_EQ(NameOfFile("/a/b/c.jpg"), QStringLiteral("c.jpg"));
    EXPECT_EQ(FolderOfFile("E:\\pics\\c.jpg"), QStringLiteral("E:\\pics\\"));
    EXPECT_EQ(FolderOfFile("c.jpg"), QString());
    EXPECT_EQ(NameOfFile("c.jpg"), QStringLiteral("c.jpg"));
}

}  // namespace
}  // namespace orvia
