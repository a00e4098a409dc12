#include "saver/library/MediaKind.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

struct KindRow {
    TMediaKind kind;
    int code;
    const char* name;
    FileDisplay display;
};

const KindRow kKinds[] = {
    {mkImage, 1, "Image file", FileDisplay::ImageView},
    {mkText, 2, "Text file", FileDisplay::TextPanel},
    {mkSound, 4, "Sound file", FileDisplay::MultimediaPanel},
    {mkVideo, 3, "Video file", FileDisplay::MultimediaPanel},
    {mkCommonWindows, 5, "Common Windows file", FileDisplay::DocumentView},
    {mkCustom, 8, "Custom file", FileDisplay::None},
    {mkOther, 9, "Other file", FileDisplay::None},
    {mkUnknown, -1, "Unknown file", FileDisplay::None},
};

TEST(MediaKindTest, EveryKindHasItsStoredCodeNameAndDisplay) {
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MediaKindToCode(row.kind), row.code);
        EXPECT_EQ(MediaKindFromCode(row.code), row.kind);
        EXPECT_EQ(MediaKindName(row.kind), QString::fromLatin1(row.name));
        EXPECT_EQ(GetDisplayMode(row.kind), row.display);
    }
}

TEST(MediaKindTest, CodesOfNoKindReadAsUnknown) {
    // 6 and 7 are kind values, not stored codes; 0 is what an empty field reads as.
    for (const int code : {0, 6, 7, 10, -2}) {
        EXPECT_EQ(MediaKindFromCode(code), mkUnknown) << code;
    }
}

}  // namespace
}  // namespace orvia
