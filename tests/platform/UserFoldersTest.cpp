#include "platform/UserFolders.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <functional>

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
    EXPECT_EQ(UserFolders::PrivateTemp(), expected);
    EXPECT_EQ(modeOf(expected), 0700u);
}

// Whoever could write into the usual folder may have planted files in it, so the
// programs keep theirs in a private folder of their own, the same one each time.
TEST(UserFolders, PrivateTempFallsBackToAnotherPrivateFolderWhenTheUsualOneIsTaken) {
    const QString temp = test::freshFolder("tmp");
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    test::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(temp));
    const QString usual = temp + QStringLiteral("/orvia-%1").arg(::getuid());
    const std::function<bool()> spoilers[] = {
        [&] { return QFile::link(test::freshFolder("elsewhere"), usual); },
        [&] { return QFile(usual).open(QIODevice::WriteOnly); },
        [&] { return QDir().mkpath(usual) && ::chmod(QFile::encodeName(usual).constData(), 0777) == 0; },
        [&] { return QDir().mkpath(usual) && ::chown(QFile::encodeName(usual).constData(), 65534, 65534) == 0; },
    };
    bool couldNotGiveItAway = false;
    for (std::size_t i = 0; i < std::size(spoilers); ++i) {
        SCOPED_TRACE(i);
        QFile::remove(usual);
        QDir(usual).removeRecursively();
        if (!spoilers[i]()) {
            couldNotGiveItAway = true;
            continue;
        }
        const QString folder = UserFolders::PrivateTemp();
        ASSERT_TRUE(folder.startsWith(u'/')) << folder.toStdString();
        EXPECT_FALSE(folder.startsWith(usual));
        EXPECT_EQ(UserFolders::PrivateTemp(), folder);
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, ::getuid());
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    if (couldNotGiveItAway) {
        GTEST_SKIP() << "cannot give a folder to another user here";
    }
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
