/*
 * Tests switching the tray icon on and off: TrayIconSwitch stores an autorun value and an
 * autostart entry and starts the launcher, with "/KILL" when switching off. A fake launcher, a
 * shell script, appends the arguments of each start as one line to a record file, so the tests can
 * count starts and see their arguments. Further tests cover a missing launcher, an empty run
 * value, and the configuration window's tray box. That box is tested once with a missing launcher,
 * and once on a real X tray, where a local socket shows whether the launcher is running.
 */
#include "saver/config/TrayIconSwitch.h"

#include "common/RegistryRoutines.h"
#include "platform/AutostartEntry.h"
#include "platform/ScriptedDialogService.h"
#include "platform/TrayAutorun.h"
#include "platform/UserFolders.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TrayHost.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QLocalSocket>

namespace orvia {
namespace {

const QString kLauncherMissing =
    QStringLiteral("Your Orvia! Launcher, OrviaPilot.exe, cannot be located, please reinstall Orvia!");

class TrayIconSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears any autorun left by an earlier test, so each test starts with the tray icon
        // switched off.
        TrayAutorun::Remove();
        launcher = test::freshFolder("program") + "/OrviaPilot.exe";
        record = launcher + ".starts";
        // Each start appends its arguments as one line.
        test::writeFile(launcher, QString("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(record).toUtf8());
        // The script can only be started once it is executable by its owner.
        QFile::setPermissions(launcher, QFile::permissions(launcher) | QFileDevice::ExeOwner);
    }

    // The arguments of each start of the launcher so far, once `count` starts happened.
    QStringList starts(int count) const {
        const auto text = [this] { return QFile::exists(record) ? QString::fromUtf8(test::readFile(record)) : ""; };
        test::WaitUntil([&] { return text().count('\n') >= count; });
        QStringList lines = text().split('\n');
        // The record "\n/KILL\n" splits into "", "/KILL" and "". The last piece is dropped, and
        // the first empty one is a start without arguments.
        lines.removeLast();  // after the last line's end
        return lines;
    }

    QString launcher;
    QString record;
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
};

TEST_F(TrayIconSwitchTest, TurningOnTwiceStoresTheAutorunAndStartsTheLauncherOnce) {
    const TrayIconSwitch tray(launcher);
    EXPECT_TRUE(tray.SetTrayIcon(true));
    ASSERT_EQ(starts(1).size(), 1);
    // The second switch-on must start nothing, and starts(2) below confirms this.
    EXPECT_TRUE(tray.SetTrayIcon(true));

    EXPECT_EQ(ReadRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName), launcher);
    EXPECT_TRUE(TrayIconSwitch::IsSetToAutoRun());
    const QString entry = QString::fromUtf8(test::readFile(TrayAutorun::AutostartEntryPath()));
    // The autostart entry's Exec line has to be built exactly as AutostartEntry builds it for the
    // launcher with no arguments.
    EXPECT_TRUE(entry.contains("Exec=" + AutostartEntry::ExecValue(launcher, {}))) << entry.toStdString();

    // Turning off starts it once more, with "/KILL": the record shows no second plain start.
    EXPECT_FALSE(tray.SetTrayIcon(false));
    // The first start had no arguments, and the second is the "/KILL" sent on switching off.
    EXPECT_EQ(starts(2), (QStringList{"", "/KILL"}));
    EXPECT_FALSE(TrayIconSwitch::IsSetToAutoRun());
    EXPECT_FALSE(QFile::exists(TrayAutorun::AutostartEntryPath()));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TrayIconSwitchTest, AMissingLauncherIsReportedAndNothingIsStored) {
    QFile::remove(launcher);
    // Nothing can be started, so switching on fails, a warning is shown, and no autorun is
    // written.
    EXPECT_FALSE(TrayIconSwitch(launcher).SetTrayIcon(true));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, kLauncherMissing);
    EXPECT_EQ(dialogs.messages().first().icon, MessageIcon::Warning);
    EXPECT_FALSE(TrayIconSwitch::IsSetToAutoRun());
    EXPECT_FALSE(QFile::exists(TrayAutorun::AutostartEntryPath()));
}

TEST_F(TrayIconSwitchTest, TurningOffWithoutAStartableLauncherStillRemovesTheAutorunAndExplains) {
    // Stores an autorun as if the icon had been switched on earlier, and then removes the launcher
    // it points to.
    WriteRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName, launcher);
    test::writeFile(TrayAutorun::AutostartEntryPath(), "[Desktop Entry]\n");
    QFile::remove(launcher);

    EXPECT_FALSE(TrayIconSwitch(launcher).SetTrayIcon(false));

    EXPECT_FALSE(TrayIconSwitch::IsSetToAutoRun());
    EXPECT_FALSE(QFile::exists(TrayAutorun::AutostartEntryPath()));
    ASSERT_EQ(dialogs.messages().size(), 1);
    // An information message says that the icon goes at the next start, since no running launcher
    // could be told to end.
    EXPECT_EQ(dialogs.messages().first().icon, MessageIcon::Information);
    EXPECT_TRUE(dialogs.messages().first().text.startsWith("The Orvia Tray icon will be removed the next time"));
}

TEST_F(TrayIconSwitchTest, AnEmptyRunValueIsNoAutorunSoTurningOffDoesNothing) {
    WriteRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName, "");
    EXPECT_FALSE(TrayIconSwitch::IsSetToAutoRun());
    EXPECT_FALSE(TrayIconSwitch(launcher).SetTrayIcon(false));
    // No record file means the launcher never ran, not even with "/KILL".
    EXPECT_FALSE(QFile::exists(record)) << "the launcher was not started";
}

TEST(TrayIconBox, WithoutALauncherTickingItReportsAndUnticksTheBox) {
    test::FreshConfigurationStart();
    TrayAutorun::Remove();
    // Points the program folder at an empty folder, so no launcher exists where the configuration
    // window looks for it.
    WriteRegString(kSettingsKey, "OrviaDirectory", test::freshFolder("no-launcher"));
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    test::ConfigurationRun run;
    run.window.show();
    // Drops any messages from the start of the window, so only the message caused by ticking the
    // box is counted.
    dialogs.clear();
    auto& box = *run.window.findChild<QCheckBox*>("chkTrayIcon");

    box.setChecked(true);
    // Applying still succeeds. The failure only shows as the warning and the unticked box.
    ASSERT_TRUE(run.window.ApplySettings());

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, kLauncherMissing);
    EXPECT_FALSE(box.isChecked());
    EXPECT_FALSE(TrayIconSwitch::IsSetToAutoRun());
}

// The configuration window's "Show Orvia icon in system tray" box with the real
// launcher and a real tray on the X display.
class TrayIconConfigurationOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips with the reason TrayHost gives when no X display or tray can be used.
        if (const QString missing = test::TrayHost::missing(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString();
        }
        TrayAutorun::Remove();
        test::FreshConfigurationStart();
        // This launcher version ran before, so its start asks nothing.
        WriteRegString("SOFTWARE\\Dovrel\\Orvia", "LaunchVersion", "Orvia Launcher v7.0");
        ASSERT_TRUE(tray.start());
        // The launchers the window starts inherit the display.
        platform_ = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    void TearDown() override {
        if (!platform_.isNull()) {
            qputenv("QT_QPA_PLATFORM", platform_);
        }
    }

    static bool launcherRuns() {
        QLocalSocket socket;
        // The launcher that is running listens on this local socket name in the private temp
        // folder, so a successful connection within one second means it runs.
        socket.connectToServer(UserFolders::PrivateTemp() + "Orvia!");
        return socket.waitForConnected(1000);
    }

    test::TrayHost tray;
    QByteArray platform_;
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
};

TEST_F(TrayIconConfigurationOnX11, TickedItStartsTheLauncherOnceUntickedTheLauncherEnds) {
    test::ConfigurationRun run;
    run.window.show();
    auto& box = *run.window.findChild<QCheckBox*>("chkTrayIcon");
    EXPECT_FALSE(box.isChecked());

    box.setChecked(true);
    ASSERT_TRUE(run.window.ApplySettings());
    // The second apply with the box still ticked must not start another launcher, which is why
    // exactly one tray icon is expected.
    ASSERT_TRUE(run.window.ApplySettings());
    EXPECT_EQ(ReadRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName), ORVIA_PROGRAM_DIR "/OrviaPilot.exe");
    EXPECT_TRUE(QFile::exists(TrayAutorun::AutostartEntryPath()));
    ASSERT_TRUE(test::WaitUntil([] { return test::TrayHost::icons("OrviaPilot.exe").size() == 1; }))
        << "the launcher's icon shows in the tray";
    EXPECT_TRUE(launcherRuns());

    box.setChecked(false);
    // Unticking starts the launcher with "/KILL", and the running launcher is then expected to
    // remove its icon and end.
    ASSERT_TRUE(run.window.ApplySettings());
    EXPECT_FALSE(TrayIconSwitch::IsSetToAutoRun());
    EXPECT_FALSE(QFile::exists(TrayAutorun::AutostartEntryPath()));
    EXPECT_TRUE(test::WaitUntil([] { return test::TrayHost::icons("OrviaPilot.exe").isEmpty(); }))
        << "the running launcher ended";
    EXPECT_FALSE(launcherRuns());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

}  // namespace
}  // namespace orvia
