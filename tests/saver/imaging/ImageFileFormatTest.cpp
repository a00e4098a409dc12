#include "saver/imaging/ImageFileFormat.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(ImageFileFormatTest, RecognisesFormatsByTheirFirstBytes) {
    struct Case {
        QByteArray head;
        ImageFileType type;
    };
    const Case cases[] = {
        {QByteArray("\xFF\xD8\xFF\xE0", 4), kFileTypeJPEG},
        {QByteArray("\x89PNG\r\n\x1A\n", 8), kFileTypePNG},
        {"GIF89a", kFileTypeGIF},
        {QByteArray("II*\0", 4), kFileTypeTIFF},
        {QByteArray("MM\0*", 4), kFileTypeTIFF},
        {QByteArray("BM") + QByteArray(40, '\0'), kFileTypeBMP},
        {QByteArray("\0\0\1\0\1\0", 6), kFileTypeICO},
        {"P6\n2 2\n255\n", kFileTypePXM},
        {"8BPS", kFileTypePSD},
        {"hello, world", kFileTypeUnknown},
        {{}, kFileTypeUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head.toHex().toStdString());
        EXPECT_EQ(ImageFileFormat::fromContent(c.head), c.type);
    }
}

}  // namespace
}  // namespace orvia
