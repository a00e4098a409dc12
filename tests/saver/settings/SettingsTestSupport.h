#pragma once

#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/settings/SettingsEnvironment.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>

namespace orvia::test {

// A fresh settings store, a program folder, a machine with one 1920 x 1080 monitor and
// a dialog service that answers for the user.
class SettingsTestBase : public ::testing::Test {
protected:
    SettingsTestBase() : store(freshFolder("registry") + "/registry.db"), programFolder(freshFolder("program") + "/") {
        environment.monitorCount = 1;
        environment.screenWidth = 1920;
        environment.screenHeight = 1080;
        environment.bitsPerPixel = 32;
        environment.programFile = programFolder + "Orvia.scr";
        environment.programFolder = programFolder;
        environment.productVersion = "5.2";
        environment.today = 46000;
        environment.configurationFontName = "Sans";
        environment.configurationRun = true;
        environment.dataFolder = "/home/user/.local/share/Dovrel/Orvia/";
        environment.setDefaultFormats = [](FormatSettings& formats) {
            formats.ImageFormat = "*.jpg;*.png;";
            formats.SoundFormat = "*.mp3;";
            formats.TextFormat = "*.txt;";
            formats.OfficeFormat = "*.pdf;";
            formats.VideoFormat = "*.mp4;";
        };
        environment.defaultSourceFolder = [] { return QStringLiteral("/home/user/Pictures"); };
        environment.openInBrowser = [this](const QString& address) { openedAddresses.append(address); };
    }

    void storeValue(const QString& name, const QString& text) {
        ASSERT_TRUE(store.writeString(RegistryRoot::CurrentUser, kSettingsKey, name, text));
    }
    QString storedText(const QString& name, const QString& key = kSettingsKey) const {
        const auto value = store.readValue(RegistryRoot::CurrentUser, key, name);
        return value ? value->text : QStringLiteral("<missing>");
    }
    QStringList askedTexts() const {
        QStringList texts;
        for (const auto& message : dialogs.messages()) {
            texts.append(message.text);
        }
        return texts;
    }

    RegistryStore store;
    QString programFolder;
    SettingsEnvironment environment;
    QStringList openedAddresses;
    ScriptedDialogService dialogs;
    DialogService::Override dialogOverride{dialogs};
};

}  // namespace orvia::test
