#include "saver/library/MediaFormats.h"

#include "saver/library/FormatsFile.h"
#include "saver/library/ImageFormatSource.h"
#include "saver/settings/FormatSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

namespace orvia {
namespace {

class FakeImageFormats final : public ImageFormatSource {
public:
    QString readableImageList() const override { return readable; }
    QString falseExtensions() const override { return falseList; }
    void setFalseExtensions(const QString& list) override {
        falseList = list;
        ++stores;
    }

    QString readable = "*.JPG;*.PNG;*.ICO;";
    QString falseList;
    int stores = 0;
};

class MediaFormatsTest : public ::testing::Test {
protected:
    MediaFormatsTest() {
        settings.ImageFormat = "*.jpg;*.png;";
        settings.TextFormat = "*.txt;";
        settings.SoundFormat = "*.mp3;*.mpg;";  // also in the video list: the sound list is asked first
        settings.VideoFormat = "*.mpg,*.avi;";
        settings.OfficeFormat = "*.htm;*.nothing;";
        images.falseList = "*.THM;";
    }

    // A program folder whose formats.sdl is the fixture `name`.
    QString programFolderWith(const char* name) {
        const QString folder = test::freshFolder("program") + "/";
        EXPECT_TRUE(QFile::copy(ORVIA_SOURCE_DIR "/tests/saver/library/fixtures/" + QString(name),
                                folder + FormatsFile::kFileName));
        return folder;
    }

    FormatSettings settings;
    FakeImageFormats images;
    MediaFormats formats{settings, images, test::freshFolder("no-formats") + "/"};
};

TEST_F(MediaFormatsTest, KindComesFromTheFirstListTheWholeExtensionMatches) {
    const QList<QPair<const char*, TMediaKind>> cases{
        {"/p/beach.jpg", mkImage},         {"/p/BEACH.JPG", mkImage},
        {"/p/camera.thm", mkImage},  // false extension
        {"/p/notes.txt", mkText},          {"/p/song.mp3", mkSound},
        {"/p/clip.mpg", mkSound},                                           // first match wins
        {"/p/clip.avi", mkVideo},                                           // commas separate like semicolons
        {"/p/page.htm", mkCommonWindows},  {"/p/README", mkCommonWindows},  // no extension reads as ".NOTHING"
        {"/p/trailing.", mkCommonWindows}, {"/p/photo.pg", mkUnknown},      // only part of ".jpg"
        {"/p/photo.jpgx", mkUnknown},      {"/p/photo.jp", mkUnknown},
        {"/p.jpg/photo", mkCommonWindows},  // a dot in a folder is no extension
        {"/p/archive.zip", mkUnknown},
    };
    for (const auto& [name, kind] : cases) {
        EXPECT_EQ(formats.getzmttype(name), kind) << name;
    }
}

TEST_F(MediaFormatsTest, SupportedForFavoritesMeansAnyKnownKind) {
    EXPECT_TRUE(formats.checkformatsupported("/p/camera.THM"));
    EXPECT_TRUE(formats.checkformatsupported("/p/notes.txt"));
    EXPECT_FALSE(formats.checkformatsupported("/p/archive.zip"));
    settings = FormatSettings{};
    EXPECT_FALSE(formats.checkformatsupported("/p/beach.jpg"));
    EXPECT_TRUE(formats.checkformatsupported("/p/camera.thm"));  // false extensions need no list
}

TEST_F(MediaFormatsTest, ImageChecksFindTheExtensionAnywhereInTheListText) {
    images.falseList = "*.THM;*.JFIF;";
    struct Case {
        const char* name;
        bool falseExtension;
        bool imageSupported;
    };
    const Case cases[] = {
        {"/p/a.thm", true, true},    {"/p/a.jf", true, true},  // the beginning of ".JFIF"
        {"/p/a.jp", false, true},                              // the beginning of ".JPG"
        {"/p/a.png", false, true},   {"/p/a.ico", false, true}, {"/p/a.gif", false, false},
        {"/p/README", false, false}, {"/p/a.", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formats.IsFileFalseExt(mkImage, FileExtension::of(c.name)), c.falseExtension) << c.name;
        EXPECT_EQ(formats.CheckImageFormatSupported(c.name), c.imageSupported) << c.name;
    }
    EXPECT_FALSE(formats.IsFileFalseExt(mkVideo, FileExtension::of("/p/a.thm")));
}

TEST_F(MediaFormatsTest, ImageFormatListsByType) {
    EXPECT_EQ(formats.GetImageFormats(ImageFormatList::Readable), "*.JPG;*.PNG;*.ICO;");
    EXPECT_EQ(formats.GetImageFormats(ImageFormatList::FalseExtensions), "*.THM;");
    EXPECT_EQ(formats.GetImageFormats(ImageFormatList::ReadableAndFalse), "*.JPG;*.PNG;*.ICO;*.THM;");
}

TEST_F(MediaFormatsTest, FalseExtensionsFromTheImageServicesComeFirst) {
    MediaFormats withFile(settings, images, programFolderWith("false_ext.sdl"));
    EXPECT_EQ(withFile.falseExtensionList(), "*.THM;");
    EXPECT_EQ(images.stores, 0);
}

TEST_F(MediaFormatsTest, FalseExtensionsFallBackToFormatsFileAndAreKept) {
    images.falseList.clear();
    MediaFormats withFile(settings, images, programFolderWith("false_ext.sdl"));
    EXPECT_EQ(withFile.getzmttype("/p/a.sdlx"), mkImage);
    EXPECT_EQ(images.falseList, "*.SDLX;");
    EXPECT_EQ(withFile.GetImageFormats(ImageFormatList::FalseExtensions), "*.SDLX;");
    EXPECT_EQ(images.stores, 1);  // found once, then taken from the image services
}

TEST_F(MediaFormatsTest, FalseExtensionsFallBackToTheBuiltInListWithoutFormatsFile) {
    images.falseList.clear();
    EXPECT_EQ(formats.falseExtensionList(), MediaFormats::kDefaultFalseExtensions);
    EXPECT_EQ(images.falseList, MediaFormats::kDefaultFalseExtensions);
    EXPECT_EQ(formats.getzmttype("/p/a.jfif"), mkImage);
}

TEST_F(MediaFormatsTest, FalseExtensionsFallBackToTheBuiltInListWhenTheFileHasNone) {
    images.falseList.clear();
    MediaFormats withFile(settings, images, programFolderWith("gaps.sdl"));
    EXPECT_EQ(withFile.falseExtensionList(), MediaFormats::kDefaultFalseExtensions);
}

}  // namespace
}  // namespace orvia
