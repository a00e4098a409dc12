#include "common/SpecialFolders.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>

namespace orvia {
namespace {

TEST(SpecialFolders, MakerDataFolderIsCreatedUnderLocalData) {
    const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + "/Dovrel/Orvia/";
    EXPECT_EQ(MakerDataFolder("Orvia", false), expected);
    EXPECT_FALSE(QDir(expected).exists());
    EXPECT_EQ(MakerDataFolder("Orvia", true), expected);
    EXPECT_TRUE(QDir(expected).exists());
}

TEST(SpecialFolders, MakerDataFolderFallsBackToTempWhenItCannotBeMade) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const QString blocker = test::freshFolder("blocked") + "/file";
    test::writeFile(blocker, "a file where a folder should go");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));
    const QString folder = MakerDataFolder("Orvia", true);
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(folder, TempFolder());
}

TEST(SpecialFolders, FoldersEndWithASlashOrAreEmpty) {
    EXPECT_EQ(LocalAppDataFolder("/fallback/"), qEnvironmentVariable("XDG_DATA_HOME") + "/");
    EXPECT_EQ(SpecialFolder(SpecialFolderId::Windows), qEnvironmentVariable("XDG_DATA_HOME") + "/orvia/windows/");
    // The test home has no desktop folder.
    EXPECT_EQ(SpecialFolder(SpecialFolderId::Desktop), "");
    EXPECT_TRUE(TempFolder().endsWith("/orvia/"));
}

}  // namespace
}  // namespace orvia
