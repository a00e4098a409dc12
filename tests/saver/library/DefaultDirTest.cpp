#include "saver/library/DefaultDir.h"

#include "platform/ScriptedDialogService.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>

namespace orvia {
namespace {

class DefaultDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = test::freshFolder("default") + u'/';
        folders = {
            base + "Pictures/", {base + "backgrounds/", base + "wallpapers/", base + "Samples/"}, base + "Documents/"};
    }

    void write(const QString& relative) { test::writeFile(base + relative, "x"); }

    ScriptedDialogService dialogs;
    DialogService::Override dialogGuard{dialogs};
    QString base;
    DefaultDirFolders folders;
};

TEST_F(DefaultDirTest, TakesTheFirstFolderHoldingAPhotoInOrder) {
    for (const char* folder : {"Pictures", "backgrounds", "wallpapers", "Samples", "Documents"}) {
        ASSERT_TRUE(QDir().mkpath(base + folder));
    }
    write("Pictures/notes.txt");
    write("Pictures/album.jpg/x.png");
    write("backgrounds/readme.txt");
    write("Documents/letter.jpeg");
    EXPECT_EQ(getDefaultDir(folders, true), base + "Documents/");

    write("Samples/demo.JPG");
    EXPECT_EQ(getDefaultDir(folders, true), base + "Samples/");

    write("wallpapers/.dawn.jpe");
    EXPECT_EQ(getDefaultDir(folders, true), base + "wallpapers/") << "hidden files count";

    write("Pictures/2024/trip.jpg");
    EXPECT_EQ(getDefaultDir(folders, true), base + "Pictures/2024/");

    write("Pictures/cover.jpeg");
    EXPECT_EQ(getDefaultDir(folders, true), base + "Pictures/");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DefaultDirTest, MissingFoldersHoldNothing) {
    folders.wallpapers.prepend(QString());
    folders.wallpapers.prepend(base + "absent/");
    EXPECT_EQ(getDefaultDir(folders, false), QString());

    write("Samples/demo.jpg");
    EXPECT_EQ(getDefaultDir(folders, false), base + "Samples/");

    folders.pictures = base + "no-pictures-yet/";
    EXPECT_EQ(getDefaultDir(folders, true), base + "Samples/");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "a missing pictures folder is no error to report";
}

TEST_F(DefaultDirTest, UnreadablePictureSubFoldersAreReportedAndTheSearchGoesOn) {
    write("picture-file");
    write("backgrounds/sky.jpg");
    folders.pictures = base + "picture-file/";

    EXPECT_EQ(getDefaultDir(folders, true), base + "backgrounds/");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.messages().first().text, "Unable to change to the directory, " + base + "picture-file/.");

    EXPECT_EQ(getDefaultDir(folders, false), base + "backgrounds/");
    EXPECT_EQ(dialogs.messages().size(), 1) << "only logged when the user is not to be told";
}

TEST(DefaultDirFoldersTest, UsesTheSystemWallpapersThenTheProgramSamples) {
    const DefaultDirFolders folders = DefaultDirFolders::ofThisSystem("/opt/orvia/");
    EXPECT_EQ(folders.wallpapers,
              QStringList({"/usr/share/backgrounds/", "/usr/share/wallpapers/", "/opt/orvia/Samples/"}));
    EXPECT_TRUE(folders.pictures.endsWith(u'/'));
    EXPECT_TRUE(folders.documents.endsWith(u'/'));
}

}  // namespace
}  // namespace orvia
