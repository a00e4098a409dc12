#include "launcher/Launcher.h"

#include "platform/UserFolders.h"
#include "tests/launcher/LauncherFixture.h"

#include <QProcess>

namespace orvia {
namespace {

using test::kOrviaKey;

const QString kMissingScreenSaverAtLaunch = QStringLiteral(
    "Error encountered while launching Orvia!  The file, Orvia.scr, may be missing from your Windows directory!");

TEST(LauncherFixpath, TrimsAndAddsOrDropsTheTrailingSeparator) {
    const struct {
        const char* path;
        bool include;
        const char* fixed;
    } cases[] = {
        {"  /opt/orvia ", true, "/opt/orvia/"},
        {"/opt/orvia/", true, "/opt/orvia/"},
        {"/opt/orvia/", false, "/opt/orvia"},
        {"/opt/orvia", false, "/opt/orvia"},
        {"   ", true, ""},
        // A backslash is an ordinary character of a Linux name.
        {"/opt/a\\", true, "/opt/a\\/"},
    };
    for (const auto& fix : cases) {
        EXPECT_EQ(Launcher::fixpath(fix.path, fix.include), fix.fixed) << fix.path << (fix.include ? " +/" : " -/");
    }
}

using LauncherTest = test::LauncherFixture;

TEST_F(LauncherTest, FindsTheScreenSaverByItsStoredLocationThenTheWindowsFolderThenBesideItself) {
    const Launcher launcher(launcherFile());
    EXPECT_EQ(launcher.LocateScreenSaverFile(), screenSaver) << "beside the launcher when nothing else has it";

    const QString inWindows = UserFolders::WindowsFolder() + "orvia.scr";
    test::writeFile(inWindows, "scr");
    EXPECT_EQ(launcher.LocateScreenSaverFile(), inWindows) << "with Screensaver_Location empty";

    const QString stored = test::freshFolder("elsewhere") + "/Orvia.scr";
    WriteRegString(kOrviaKey, "Screensaver_Location", stored);
    EXPECT_EQ(launcher.LocateScreenSaverFile(), inWindows) << "a stored location naming no file is passed over";
    test::writeFile(stored, "scr");
    EXPECT_EQ(launcher.LocateScreenSaverFile(), stored);
    QFile::remove(inWindows);
}

TEST_F(LauncherTest, TheMenuOffersEnableUnlessSavingIsOnWithThisScreenSaverAsTheDefault) {
    const Launcher launcher(launcherFile());
    struct Row {
        const char* active;
        QString defaultProgram;
        bool offersEnable;
    };
    for (const Row& row : {Row{"0", screenSaver, true}, Row{"1", "/usr/lib/other.scr", true},
                           Row{"1", screenSaver.toUpper(), false}, Row{"", screenSaver, true}}) {
        WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kActiveValue, row.active);
        setDefaultScreenSaver(row.defaultProgram);
        EXPECT_EQ(launcher.OffersEnable(), row.offersEnable) << row.active << " " << row.defaultProgram.toStdString();
    }
}

TEST_F(LauncherTest, EnableMakesThisTheDefaultSwitchesSavingOnAndInstallsTheHost) {
    const Launcher launcher(launcherFile());
    WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kActiveValue, "1");
    setDefaultScreenSaver("/usr/lib/other.scr");

    launcher.EnableClick(true);

    EXPECT_EQ(ScreenSaverSettings::DefaultScreenSaver(), screenSaver);
    EXPECT_EQ(ReadRegString(ScreenSaverSettings::kDesktopKey, "SCRNSAVE.EXE"), screenSaver);
    EXPECT_TRUE(ScreenSaverSettings::IsScreenSaveActive());
    const QString host = QString::fromUtf8(test::readFile(AutostartEntry::Path(AutostartEntry::kScreenSaverHost)));
    EXPECT_TRUE(host.contains("Exec=" + AutostartEntry::ExecValue(programFolder + "orvia-host", {})))
        << host.toStdString();

    launcher.EnableClick(false);
    EXPECT_FALSE(ScreenSaverSettings::IsScreenSaveActive());
    EXPECT_EQ(ScreenSaverSettings::DefaultScreenSaver(), screenSaver) << "disabling leaves the default alone";
}

TEST_F(LauncherTest, WriteregStoresTheFolderAndTheVersionSoTheNextStartIsNoFirstRun) {
    const Launcher launcher(ORVIA_PROGRAM_DIR "/OrviaPilot.exe");
    EXPECT_EQ(launcher.LauncherVersionText(), "Orvia Launcher v7.0");
    EXPECT_TRUE(launcher.IsFirstRunOfThisVersion());

    launcher.writereg();

    EXPECT_EQ(ReadRegString(kOrviaKey, "OrviaDirectory"), ORVIA_PROGRAM_DIR "/");
    EXPECT_EQ(ReadRegString(kOrviaKey, "LaunchVersion"), "Orvia Launcher v7.0");
    EXPECT_EQ(ReadRegString("SOFTWARE\\Dovrel\\Common\\", "OrviaLauncher_Path"), ORVIA_PROGRAM_DIR "/");
    EXPECT_FALSE(launcher.IsFirstRunOfThisVersion());
    WriteRegString(kOrviaKey, "LaunchVersion", "Orvia Launcher v6.5");
    EXPECT_TRUE(launcher.IsFirstRunOfThisVersion()) << "another version's launcher ran last";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A store that refuses some writes, as one on a disk that fills up: a trigger of the
// test's own in the store's database refuses them, whoever the test runs as (the owner of
// a read-only folder, root, still writes in it).
class RefusingStore {
public:
    explicit RefusingStore(const QString& condition) { ok_ = sql("CREATE TRIGGER refuse " + condition); }
    ~RefusingStore() { sql("DROP TRIGGER IF EXISTS refuse"); }
    bool ok() const { return ok_; }

private:
    static bool sql(const QString& statement) {
        QProcess sqlite;
        sqlite.start("sqlite3", {RegistryStore::current().path(), statement});
        return sqlite.waitForFinished(10000) && sqlite.exitCode() == 0;
    }

    bool ok_;
};

TEST_F(LauncherTest, WriteregReportsAStoreThatRefusesItsValues) {
    if (QStandardPaths::findExecutable("sqlite3").isEmpty()) {
        GTEST_SKIP() << "needs sqlite3 (Debian package sqlite3)";
    }
    const struct {
        const char* refused;
        const char* trigger;
        MessageIcon icon;
        const char* message;
    } cases[] = {
        {"every new key", "BEFORE INSERT ON reg_keys BEGIN SELECT RAISE(ABORT, 'full'); END", MessageIcon::Error,
         "Error encountered saving registry"},
        // The launcher's folder under the common key is stored; its own values are not.
        {"the launcher's version",
         "BEFORE INSERT ON reg_values WHEN NEW.folded = 'launchversion' BEGIN SELECT RAISE(ABORT, 'full'); END",
         MessageIcon::Warning, "Registry Update Failed, using defaults"},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.refused);
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, "SOFTWARE\\Dovrel");
        dialogs.clear();
        const RefusingStore store(refusal.trigger);
        ASSERT_TRUE(store.ok());

        Launcher(launcherFile()).writereg();

        ASSERT_EQ(askedTexts(), QStringList{refusal.message});
        EXPECT_EQ(dialogs.messages().first().icon, refusal.icon);
        EXPECT_EQ(ReadRegString(kOrviaKey, "LaunchVersion"), "");
    }
}

TEST_F(LauncherTest, ScreenSaverNowAndConfigureStartTheScreenSaverWithTheirSwitch) {
    const Launcher launcher(launcherFile());
    launcher.LaunchScreenSaver(false);
    EXPECT_EQ(startedWith(), QStringList{"/S"});
    QFile::remove(record);
    launcher.LaunchScreenSaver(true);
    EXPECT_EQ(startedWith(), QStringList{"/C"});
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(LauncherTest, AMissingScreenSaverIsReportedAtALaunchAndNothingStarts) {
    QFile::remove(screenSaver);
    const Launcher launcher(launcherFile());
    launcher.LaunchScreenSaver(false);
    EXPECT_EQ(askedTexts(), QStringList{kMissingScreenSaverAtLaunch});
}

TEST_F(LauncherTest, UninstallRemovesTheRegistrationsAndOnlyTheUsersOwnFiles) {
    // A copy the user keeps in the Windows folder is theirs; the program folder's is not.
    const QString windows = UserFolders::WindowsFolder();
    const QString userCopy = windows + "orvia.scr";
    for (const QString& file : {userCopy, windows + "orvia.res", windows + "orvia2.res"}) {
        test::writeFile(file, "x");
    }
    WriteRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName, launcherFile());
    test::writeFile(TrayAutorun::AutostartEntryPath(), "[Desktop Entry]\n");
    test::writeFile(AutostartEntry::Path(AutostartEntry::kScreenSaverHost), "[Desktop Entry]\n");
    setDefaultScreenSaver(userCopy);
    WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kActiveValue, "1");

    Launcher(launcherFile()).RemoveScreenSaverFiles();

    EXPECT_FALSE(Launcher::IsTrayAutoRunSet());
    EXPECT_FALSE(QFile::exists(TrayAutorun::AutostartEntryPath()));
    EXPECT_FALSE(AutostartEntry::Exists(AutostartEntry::kScreenSaverHost));
    EXPECT_EQ(ScreenSaverSettings::DefaultScreenSaver(), "");
    EXPECT_TRUE(ScreenSaverSettings::IsScreenSaveActive()) << "screen saving stays on";
    for (const QString& file : {userCopy, windows + "orvia.res", windows + "orvia2.res"}) {
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    }

    QFile::remove(ScreenSaverSettings::SystemIniPath());
    Launcher(launcherFile()).RemoveScreenSaverFiles();
    EXPECT_TRUE(QFile::exists(screenSaver)) << "the program folder belongs to the package manager";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(LauncherTest, AFileThatCannotBeDeletedEndsTheUninstallWithItsMessage) {
    const QString windows = UserFolders::WindowsFolder();
    test::writeFile(windows + "orvia.scr", "x");
    // A folder in place of the first preview bitmap cannot be deleted as a file.
    test::writeFile(windows + "orvia2.res/inside", "x");

    Launcher(launcherFile()).RemoveScreenSaverFiles();

    EXPECT_EQ(askedTexts(), QStringList{"An error was encountered deleting screen saver files."});
    EXPECT_EQ(dialogs.messages().first().icon, MessageIcon::Information);
    EXPECT_TRUE(QFile::exists(windows + "orvia.scr")) << "the sequence ends at the first failure";
    QDir(windows + "orvia2.res").removeRecursively();
    QFile::remove(windows + "orvia.scr");
}

}  // namespace
}  // namespace orvia
