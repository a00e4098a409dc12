#include "saver/imaging/ImageFileFormat.h"
#include "saver/imaging/ImageProperties.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(ImagePropertiesTest, ColorDepthTextInBothForms) {
    struct Case {
        int bits;
        const char* numbers;
        const char* descriptive;
    };
    const Case cases[] = {
        {1, "2", "Monochrome"},
        {4, "16", "16 colors"},
        {8, "256", "256 colors"},
        {16, "65,536", "65,536 colors"},
        {24, "16 Million", "24 bit color"},
        {32, "4 Billion", "32 bit color"},
        {12, "Unknown", "12 bit color"},
        {0, "Unknown", "0 bit color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(GetColorDepthText(c.bits, true), QString(c.numbers));
        EXPECT_EQ(GetColorDepthText(c.bits, false), QString(c.descriptive));
    }
}

TEST(ImagePropertiesTest, PropertiesFromParamsDescribesTheFullPicture) {
    ImageParams jpeg{kFileTypeJPEG, 1600, 1200, 8, 3, 8, 6, true};
    const TImageProperties properties = PropertiesFromParams(jpeg);
    EXPECT_EQ(properties.typeName, "JPEG Image");
    EXPECT_EQ(properties.width, 1600);
    EXPECT_EQ(properties.height, 1200);
    EXPECT_EQ(properties.bitsPerPixel, 24);
    EXPECT_EQ(properties.colorText, "24 bit color");
    EXPECT_EQ(properties.scale, 8);
    EXPECT_EQ(properties.turned, 2);

    ImageParams highColour{kFileTypeBMP, 10, 10, 5, 3, 4, 8, false};
    const TImageProperties bmp = PropertiesFromParams(highColour);
    EXPECT_EQ(bmp.bitsPerPixel, 16) << "15 bits are reported as 16";
    EXPECT_EQ(bmp.scale, 1) << "only JPEG reports a reduction";
    EXPECT_EQ(bmp.turned, 0) << "orientation not applied";

    EXPECT_EQ(PropertiesFromParams(ImageParams{}), TImageProperties{});
}

TEST(ImagePropertiesTest, FileTypeNamesOfTheFixedCodes) {
    EXPECT_EQ(GetFileTypeName(kFileTypeTIFF), "TIFF Image");
    EXPECT_EQ(GetFileTypeName(kFileTypeGIF), "Compuserve GIF");
    EXPECT_EQ(GetFileTypeName(kFileTypeEMF), "Enhanced Windows Metafile");
    EXPECT_EQ(GetFileTypeName(kFileTypeTGA), "Unknown");
}

}  // namespace
}  // namespace orvia
