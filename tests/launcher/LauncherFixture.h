#pragma once

#include "common/RegistryRoutines.h"
#include "common/ScreenSaverSettings.h"
#include "platform/AutostartEntry.h"
#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "platform/TrayAutorun.h"
#include "platform/UserFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvia::test {

inline const QString kOrviaKey = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");

// A clean slate of the screen-saver settings and the launcher's values, a program
// folder of its own whose Orvia.scr records how it was started, and scripted answers
// to every message box.
class LauncherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegistryStore& store = RegistryStore::current();
        for (const QString& key :
             {QStringLiteral("SOFTWARE\\Dovrel"), ScreenSaverSettings::kDesktopKey, TrayAutorun::kRunKey}) {
            store.deleteKey(RegistryRoot::CurrentUser, key);
        }
        QDir(UserFolders::WindowsFolder()).removeRecursively();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart")
            .removeRecursively();
        programFolder = freshFolder("program") + '/';
        screenSaver = programFolder + "Orvia.scr";
        record = programFolder + "started.txt";
        writeRecorderScript(screenSaver, record);
    }

    QString launcherFile() const { return programFolder + "OrviaPilot.exe"; }

    // The arguments the screen saver was last started with; empty when it was not.
    QStringList startedWith(int timeoutMs = 15000) const {
        if (!WaitUntil([this] { return QFile::exists(record); }, timeoutMs)) {
            return {};
        }
        return QString::fromUtf8(readFile(record)).split('\n', Qt::SkipEmptyParts);
    }

    // Names `program` as the default screen saver in system.ini.
    static void setDefaultScreenSaver(const QString& program) {
        const QString ini = ScreenSaverSettings::SystemIniPath();
        QDir().mkpath(QFileInfo(ini).path());
        ASSERT_TRUE(ProfileFile::writeString(ini, "boot", "SCRNSAVE.EXE", program));
    }

    QStringList askedTexts() const {
        QStringList texts;
        for (const auto& asked : dialogs.messages()) {
            texts << asked.text;
        }
        return texts;
    }

    QString programFolder;
    QString screenSaver;
    QString record;
    ScriptedDialogService dialogs;
    DialogService::Override dialogOverride{dialogs};
};

}  // namespace orvia::test
