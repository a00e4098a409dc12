#include "saver/library/FileExtension.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(FileExtensionTest, UpperCaseTextAndTheImageFormatItDecides) {
    struct Case {
        const char* fileName;
        const char* text;
        ImageFormat format;
    };
    const Case cases[] = {
        {"/p/beach.jpg", "JPG", ImageFormat::JPEG},   {"/p/BEACH.Jpeg", "JPEG", ImageFormat::JPEG},
        {"/p/scan.jpe", "JPE", ImageFormat::JPEG},    {"/p/disguised.kjpg", "KJPG", ImageFormat::Other},
        {"/p/anim.GIF", "GIF", ImageFormat::GIF},     {"/p/pages.tif", "TIF", ImageFormat::TIFF},
        {"/p/pages.tiff", "TIFF", ImageFormat::TIFF}, {"/p/pages.xif", "XIF", ImageFormat::TIFF},
        {"/p/fax.fax", "FAX", ImageFormat::Other},    {"/p/shot.cr2", "CR2", ImageFormat::Raw},
        {"/p/shot.NEF", "NEF", ImageFormat::Raw},     {"/p/shot.dng", "DNG", ImageFormat::Raw},
        {"/p/photo.png", "PNG", ImageFormat::Other},  {"/p/font.ttf", "TTF", ImageFormat::Other},
        {"/p/README", "", ImageFormat::Other},        {"/p/trailing.", "", ImageFormat::Other},
        {"/p.jpg/photo", "", ImageFormat::Other},     {"C:\\Pics\\photo.jpg", "JPG", ImageFormat::JPEG},
    };
    for (const Case& c : cases) {
        const FileExtension extension = FileExtension::of(QString::fromUtf8(c.fileName));
        EXPECT_EQ(extension.text, QString::fromUtf8(c.text)) << c.fileName;
        EXPECT_EQ(extension.format, c.format) << c.fileName;
    }
}

}  // namespace
}  // namespace orvia
