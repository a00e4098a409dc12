#include "platform/UserFolders.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>

namespace orvia {
namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

TEST(UserFolders, PrivateTempIsInTheRuntimeFolderAndOnlyOurs) {
    const QString folder = UserFolders::PrivateTemp();
    EXPECT_EQ(folder, qEnvironmentVariable("XDG_RUNTIME_DIR") + "/orvia/");
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(UserFolders, PrivateTempFallsBackToTmpdirPerUser) {
    const QString temp = test::freshFolder("tmp");
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    test::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(temp));
    const QString expected = temp + QStringLiteral("/orvia-%1/").arg(::getuid());

    // A folder left open to others is closed again.
    QDir().mkpath(expected);
    ::chmod(QFile::encodeName(expected).constData(), 0777);
    EXPECT_EQ(UserFolders::PrivateTemp(), expected);
    EXPECT_EQ(modeOf(expected), 0700u);
}

TEST(UserFolders, PrivateTempRefusesAFolderOfAnotherUserOrALink) {
    const QString temp = test::freshFolder("tmp");
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    test::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(temp));
    const QString planted = temp + QStringLiteral("/orvia-%1").arg(::getuid());

    ASSERT_TRUE(QFile::link(test::freshFolder("elsewhere"), planted));
    EXPECT_EQ(UserFolders::PrivateTemp(), QString());
    QFile::remove(planted);

    QDir().mkpath(planted);
    if (::chown(QFile::encodeName(planted).constData(), 65534, 65534) != 0) {
        GTEST_SKIP() << "cannot give the folder to another user here";
    }
    EXPECT_EQ(UserFolders::PrivateTemp(), QString());
}

TEST(UserFolders, PicturesFollowTheUserDirsFile) {
    EXPECT_EQ(UserFolders::Pictures(), QDir::homePath() + "/Pictures/");
    test::writeFile(QDir::homePath() + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(UserFolders::Pictures(), QDir::homePath() + "/Fotos/");
    EXPECT_EQ(UserFolders::Documents(), QDir::homePath() + "/Documents/");
}

TEST(UserFolders, FoldersLieUnderTheXdgFolders) {
    EXPECT_EQ(UserFolders::CommonCache(), qEnvironmentVariable("XDG_CACHE_HOME") + "/Dovrel/Common/Cache/");
    EXPECT_EQ(UserFolders::WindowsFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/orvia/windows/");
    EXPECT_TRUE(UserFolders::ProgramFolder().endsWith("/"));
}

}  // namespace
}  // namespace orvia
