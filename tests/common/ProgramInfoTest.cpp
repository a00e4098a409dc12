#include "common/ProgramInfo.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

namespace orvia {
namespace {

const QString kSaver = QStringLiteral(ORVIA_PROGRAM_DIR "/Orvia.scr");
const QString kLauncher = QStringLiteral(ORVIA_PROGRAM_DIR "/OrviaPilot.exe");

TEST(ProgramInfo, ProgramsCarryTheirVersionStrings) {
    EXPECT_EQ(FileVersionText(kLauncher, "ProductName"), "Orvia Launcher");
    EXPECT_EQ(FileVersionText(kLauncher, "FileDescription"), "SS Launcher");
    EXPECT_EQ(FileVersionText(kLauncher, "FileVersion"), "7.0.0.724");
    EXPECT_EQ(ProductVersionText(kLauncher, false), "v7.0");
    EXPECT_EQ(ProductVersionText(kSaver, true), "Orvia v7.0");
    EXPECT_EQ(FileVersionText(kSaver, "NoSuchField"), "");
}

TEST(ProgramInfo, FilesWithoutVersionStrings) {
    const QString folder = test::freshFolder("versions");
    test::writeFile(folder + "/notes.txt", "no program here");
    EXPECT_EQ(FileVersionText(folder + "/notes.txt", "ProductVersion"), "?.?");
    EXPECT_EQ(FileVersionText(folder + "/missing.exe", "ProductVersion"), "?.?");
    EXPECT_EQ(ProductVersionText(folder + "/notes.txt", true), "?.?");
    // This test program is built without version strings.
    EXPECT_EQ(OwnVersionText(), "?.?");
}

TEST(ProgramInfo, ADamagedProgramFileIsAnError) {
    QFile program(kSaver);
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QString cut = test::freshFolder("versions") + "/cut.scr";
    test::writeFile(cut, program.read(200));
    EXPECT_EQ(FileVersionText(cut, "ProductVersion"), "Error!");
}

TEST(ProgramInfo, ProgramFolderHoldsTheProgram) {
    EXPECT_TRUE(ProgramFileName().startsWith(ProgramFolder()));
    EXPECT_TRUE(ProgramFolder().endsWith("/"));
}

}  // namespace
}  // namespace orvia
