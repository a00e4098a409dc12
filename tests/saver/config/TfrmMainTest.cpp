#include "saver/config/TfrmMain.h"

#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/StartupFlags.h"
#include "saver/startup/TrayAutorun.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace orvia {
namespace {

class TfrmMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartupFlags::Process() = StartupFlags{};
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
        // The tray launcher records the program folder; here it is the build's.
        WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
    }

    QString stored(const QString& name) { return ReadRegString(kSettingsKey, name); }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    RegistryStore& store = RegistryStore::current();
};

TEST_F(TfrmMainTest, AFirstRunClosedByItsCloseBoxSavesEveryValue) {
    QString dataFolder;
    {
        TfrmMain window(CommandLine({"/c"}, {}), store);
        window.show();
        dataFolder = window.settings().DataPath;
        ASSERT_TRUE(window.close());
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().constFirst().text.toStdString();

    const QStringList names = store.valueNames(RegistryRoot::CurrentUser, kSettingsKey);
    for (const SettingRow& row : SettingsTable()) {
        if (row.persistence == SettingPersistence::Saved || row.persistence == SettingPersistence::SavedOnly) {
            EXPECT_TRUE(names.contains(row.valueName(), Qt::CaseInsensitive)) << row.name << " was not saved";
        }
    }
    const std::pair<const char*, const char*> encodings[] = {
        {"Sensitivity", "5"},          {"OnlyEscCanCancelSS", "0"}, {"ImageOn", "-1"},
        {"BackgroundColour", "clBlack"}, {"BackgroundColour2", "$00404040"}, {"SlideshowMode", "1111"},
        {"SlideshowDelay", "2"},       {"DoReset", "0"},            {"Mode", "3"},
    };
    for (const auto& [name, text] : encodings) {
        EXPECT_EQ(stored(name), text) << name;
    }
    EXPECT_TRUE(stored("Version").startsWith("Orvia "));
    EXPECT_FALSE(stored("ImageFormat").isEmpty());
    EXPECT_EQ(ReadRegString("OrviaBookmark", "", RegistryRoot::ClassesRoot), "Orvia Bookmark");
    EXPECT_EQ(test::readFile(dataFolder + "/descrip.dat"), "[Descriptions]\r\n");
}

TEST_F(TfrmMainTest, CancelSavesNothingAndOkSaves) {
    {
        TfrmMain window(CommandLine({"/c"}, {}), store);
        window.show();
        window.settings().Sensitivity = 9;
        window.closeByButton(false);
    }
    EXPECT_EQ(stored("Sensitivity"), "");

    StartupFlags::Process() = StartupFlags{};
    {
        TfrmMain window(CommandLine({"/c"}, {}), store);
        window.show();
        window.settings().Sensitivity = 9;
        window.closeByButton(true);
    }
    EXPECT_EQ(stored("Sensitivity"), "9");
}

TEST_F(TfrmMainTest, AScreenSaverRunSavesNothingAndAsksNothing) {
    {
        TfrmMain window(CommandLine({"/s"}, {}), store);
        window.Setup();
        window.close();
    }
    EXPECT_EQ(stored("Sensitivity"), "");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TfrmMainTest, ResetSettingsAsksThenResetsTheWindowSize) {
    TfrmMain window(CommandLine({"/c"}, {}), store);
    window.setGeometry(10, 10, 120, 90);
    dialogs.queueAnswer(MessageAnswer::No);
    window.resetSettingsCommand();
    EXPECT_EQ(window.geometry().size(), QSize(120, 90));

    dialogs.queueAnswer(MessageAnswer::Yes);
    window.resetSettingsCommand();
    EXPECT_EQ(window.geometry().size(), QSize(624, 460));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].text, "Are you sure you want to reset all your view settings?");
}

TEST(OrviaUninstall, RemovesTheTrayAutorunAndEndsByItself) {
    WriteRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName, "/opt/orvia/OrviaPilot.exe");
    test::writeFile(TrayAutorun::AutostartEntryPath(), "[Desktop Entry]\n");

    QProcess program;
    program.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }());
    program.start(ORVIA_PROGRAM_DIR "/Orvia.scr", {"/uninstall"});
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end by itself";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(ReadRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName), "");
    EXPECT_FALSE(QFile::exists(TrayAutorun::AutostartEntryPath()));
}

}  // namespace
}  // namespace orvia
