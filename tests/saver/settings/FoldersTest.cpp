#include "saver/settings/DataFolderLocator.h"
#include "saver/settings/Folders.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace orvia {
namespace {

// Gives each test its own local application data, so that which of the maker's
// data folders exist is up to the test.
class LocalDataFixture : public ::testing::Test {
protected:
    void SetUp() override { useLocalData(test::freshFolder("localdata")); }
    void TearDown() override { qputenv("XDG_DATA_HOME", savedLocalData_); }

    static void useLocalData(const QString& folder) { qputenv("XDG_DATA_HOME", QFile::encodeName(folder)); }

    // Local application data in which no data folder can be created.
    static void blockLocalData() { useLocalData(uncreatableFolder()); }

    // A folder that cannot be created: its parent is a file.
    static QString uncreatableFolder() {
        const QString blocker = test::freshFolder("blocked") + "/file";
        test::writeFile(blocker, "a file where a folder should go");
        return blocker + "/data/";
    }

    static QString localData() { return qEnvironmentVariable("XDG_DATA_HOME") + "/"; }

private:
    QByteArray savedLocalData_ = qgetenv("XDG_DATA_HOME");
};

using FoldersTest = LocalDataFixture;

TEST_F(FoldersTest, EveryKindHasItsFolderWithATrailingSlash) {
    const QString program = test::freshFolder("program");
    const QString data = test::freshFolder("data");
    const FolderContext context{program, data};
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const struct {
        FolderKind kind;
        QString expected;
    } cases[] = {
        {FolderKind::Program, program + "/"},
        {FolderKind::CommonCache, cache + "/Dovrel/Common/Cache/"},
        {FolderKind::Data, data + "/"},
        {FolderKind::Current, QDir::currentPath() + "/"},
        {FolderKind::Windows, localData() + "orvia/windows/"},
        {FolderKind::Temporary, runtime + "/orvia/"},
        {FolderKind::Wallpaper, program + "/Wallpaper/"},
        {FolderKind::Frames, program + "/Frames/"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(static_cast<int>(item.kind));
        EXPECT_EQ(GetFolder(item.kind, context), item.expected);
    }
}

TEST_F(FoldersTest, FoldersThatCallersWriteIntoExist) {
    const FolderContext context{test::freshFolder("program"), test::freshFolder("data")};
    for (const FolderKind kind : {FolderKind::Windows, FolderKind::Temporary}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_TRUE(QDir(GetFolder(kind, context)).exists());
    }
    EXPECT_TRUE(EnsureCommonCacheFolder(context));
    EXPECT_TRUE(QDir(GetFolder(FolderKind::CommonCache, context)).exists());
}

TEST_F(FoldersTest, PicturesFolderIsTheDataFolderWhenTheUserHasNone) {
    // A home of its own, so that no other test's pictures folder is touched.
    const QByteArray savedHome = qgetenv("HOME");
    const QString home = test::freshFolder("home");
    qputenv("HOME", QFile::encodeName(home));
    const FolderContext context{"/opt/orvia/", "/srv/data"};

    const QString withoutPictures = GetFolder(FolderKind::Pictures, context);
    QDir().mkpath(home + "/Pictures");
    const QString withPictures = GetFolder(FolderKind::Pictures, context);
    qputenv("HOME", savedHome);

    EXPECT_EQ(withoutPictures, "/srv/data/");
    EXPECT_EQ(withPictures, home + "/Pictures/");
}

TEST_F(FoldersTest, ProgramFolderComesFromTheLauncherOrTheInstallation) {
    const QString running = test::freshFolder("running");
    const QString installed = test::freshFolder("install") + "/lib/orvia";

    // The launcher's word wins.
    EXPECT_EQ(ResolveProgramFolder("/opt/Orvia", running, installed), "/opt/Orvia/");
    // Without it, the installation, made on the spot; the running folder alone is not enough.
    EXPECT_EQ(ResolveProgramFolder("", running, installed), installed + "/");
    EXPECT_TRUE(QDir(installed).exists());
    // A running program with the launcher beside it is the program folder.
    test::writeFile(running + "/OrviaPilot.exe", "launcher");
    EXPECT_EQ(ResolveProgramFolder("", running, installed), running + "/");
}

TEST_F(FoldersTest, ProductDataFoldersLieUnderLocalDataAndAreNotCreated) {
    EXPECT_EQ(DefaultOrviaDataFolder(), localData() + "Dovrel/Orvia/");
    EXPECT_EQ(GetPindleDataFolder(), localData() + "Dovrel/Pindle Manager/");
    EXPECT_EQ(GetKestrovaDataFolder(), localData() + "Dovrel/Kestrova/");
    EXPECT_FALSE(QDir(localData() + "Dovrel").exists());
}

TEST(InteractiveRule, OnlyTheConfigurationAsks) {
    const struct {
        int runMode;
        bool configurationOpen;
        bool interactive;
    } cases[] = {
        {2, false, true},   // configuration run
        {3, false, false},  // screen-saver run
        {3, true, true},    // configuration window opened over a run
        {1, false, false},  // preview
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.runMode);
        EXPECT_EQ(IsInteractive(item.runMode, item.configurationOpen), item.interactive);
    }
}

// The data folder dialog stood in for by a script of answers; it records what it
// was shown.
class DataFolderLocatorTest : public LocalDataFixture {
protected:
    DataFolderLocator locator(bool interactive) {
        return DataFolderLocator(interactive, [this](const QString& proposed) {
            asked_.append(proposed);
            if (answers_.isEmpty()) {
                return std::optional<QString>();
            }
            return answers_.takeFirst();
        });
    }

    static QString makeFolder(const QString& folder) {
        EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
        return folder;
    }

    QStringList asked_;
    QList<std::optional<QString>> answers_;
};

TEST_F(DataFolderLocatorTest, ProposesTheFirstExistingFolder) {
    const struct {
        const char* name;
        bool preferredExists;
        bool pindleExists;
        bool kestrovaExists;
        const char* expected;
    } cases[] = {
        {"preferred beats the others", true, true, true, "preferred"},
        {"Pindle Manager before Kestrova", false, true, true, "pindle"},
        {"Kestrova", false, false, true, "kestrova"},
        {"own folder, created", false, false, false, "own"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        useLocalData(test::freshFolder("localdata"));
        const QString preferred = test::freshFolder("preferred") + "/Data";
        if (item.preferredExists)
            makeFolder(preferred);
        if (item.pindleExists)
            makeFolder(GetPindleDataFolder());
        if (item.kestrovaExists)
            makeFolder(GetKestrovaDataFolder());
        const QMap<QString, QString> folders{{"preferred", preferred},
                                             {"pindle", GetPindleDataFolder()},
                                             {"kestrova", GetKestrovaDataFolder()},
                                             {"own", DefaultOrviaDataFolder()}};

        EXPECT_EQ(locator(true).GetDatapath(preferred, false), folders[item.expected]);
        EXPECT_TRUE(QDir(folders[item.expected]).exists());
    }
    EXPECT_TRUE(asked_.isEmpty());
}

TEST_F(DataFolderLocatorTest, NoFolderWhenTheOwnCannotBeCreated) {
    blockLocalData();
    EXPECT_EQ(locator(false).GetDatapath("", true), "");
    EXPECT_TRUE(asked_.isEmpty());
}

TEST_F(DataFolderLocatorTest, InteractiveUserConfirmsOrChangesTheProposal) {
    const QString pindle = makeFolder(GetPindleDataFolder());
    const QString chosen = test::freshFolder("chosen");

    answers_ = {chosen};
    EXPECT_EQ(locator(true).GetDatapath("", true), chosen);
    // Cancel keeps the proposal.
    EXPECT_EQ(locator(true).GetDatapath("", true), pindle);
    EXPECT_EQ(asked_, QStringList({pindle, pindle}));
}

TEST_F(DataFolderLocatorTest, InteractiveUserIsAskedWhenThereIsNoFolder) {
    blockLocalData();
    const QString chosen = test::freshFolder("chosen");
    answers_ = {chosen};
    EXPECT_EQ(locator(true).GetDatapath("", false), chosen);
    EXPECT_EQ(asked_, QStringList({""}));
}

TEST_F(DataFolderLocatorTest, StartKeepsAnExistingOrRecreatableDataPath) {
    const QString existing = test::freshFolder("existing");
    EXPECT_EQ(locator(true).StartupDataFolder(existing), existing);

    // A data folder on a drive that came back empty is made again.
    const QString removed = test::freshFolder("drive") + "/Orvia Data";
    EXPECT_EQ(locator(true).StartupDataFolder(removed), removed);
    EXPECT_TRUE(QDir(removed).exists());
    EXPECT_TRUE(asked_.isEmpty());
}

TEST_F(DataFolderLocatorTest, FirstStartTakesThePindleManagerFolder) {
    const QString pindle = makeFolder(GetPindleDataFolder());
    EXPECT_EQ(locator(true).StartupDataFolder(""), pindle);
    EXPECT_TRUE(asked_.isEmpty());
}

TEST_F(DataFolderLocatorTest, ScreenSaverRunFallsBackToItsOwnFolderWithoutAsking) {
    const DataFolderLocator screenSaverRun = locator(IsInteractive(3, false));
    EXPECT_EQ(screenSaverRun.StartupDataFolder(uncreatableFolder()), DefaultOrviaDataFolder());
    EXPECT_TRUE(QDir(DefaultOrviaDataFolder()).exists());
    EXPECT_TRUE(asked_.isEmpty());
}

TEST_F(DataFolderLocatorTest, ScreenSaverRunWithNoDataFolderGivesUpWithoutAsking) {
    blockLocalData();
    answers_ = {test::freshFolder("never offered")};
    EXPECT_EQ(locator(IsInteractive(3, false)).StartupDataFolder(""), std::nullopt);
    EXPECT_TRUE(asked_.isEmpty());
}

// The user cancels every time, so each round proposes no folder at all.
TEST_F(DataFolderLocatorTest, InteractiveStartAsksAgainAtMostThreeTimes) {
    blockLocalData();
    EXPECT_EQ(locator(true).StartupDataFolder(uncreatableFolder()), std::nullopt);
    EXPECT_EQ(asked_, QStringList({"", "", ""}));
}

TEST_F(DataFolderLocatorTest, InteractiveStartTakesTheFirstUsableAnswer) {
    blockLocalData();
    const QString usable = test::freshFolder("usable") + "/new";
    answers_ = {std::nullopt, usable};
    EXPECT_EQ(locator(true).StartupDataFolder(uncreatableFolder()), usable);
    EXPECT_TRUE(QDir(usable).exists());
    EXPECT_EQ(asked_.size(), 2);
}

}  // namespace
}  // namespace orvia
