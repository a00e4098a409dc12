#pragma once

#include "platform/ScriptedDialogService.h"
#include "saver/settings/SettingsTable.h"
#include "saver/settings/TSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace orvia::test {

// A program folder of the test's own with the shipped texture names in "Wallpaper" and
// the given frames in "Frames" (file names; a name starting with "broken" holds no picture).
inline QString MakeProgramFolder(const QString& name, const QStringList& frames) {
    const QString folder = freshFolder(name) + u'/';
    for (const char* texture : {"Texture.jpg", "Light Wood.jpg", "Yellow Shaded Stripes.jpg"}) {
        QImage tile(16, 16, QImage::Format_RGB32);
        tile.fill(QColor(200, 180, 120));
        writeFile(folder + "Wallpaper/" + QString::fromLatin1(texture), {});
        EXPECT_TRUE(tile.save(folder + "Wallpaper/" + QString::fromLatin1(texture)));
    }
    writeFile(folder + "Frames/readme.txt", "not a frame");
    for (const QString& frame : frames) {
        if (frame.startsWith(QStringLiteral("broken"))) {
            writeFile(folder + "Frames/" + frame, "no picture in here");
            continue;
        }
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(QColor(120, 70, 30));
        EXPECT_TRUE(picture.save(folder + "Frames/" + frame)) << frame.toStdString();
    }
    return folder;
}

// Every message and file dialog of a test answered by script; the settings as a first
// run has them.
class SettingsDialogFixture : public ::testing::Test {
protected:
    SettingsDialogFixture() { SetTableDefaults(settings_); }

    QStringList messageTexts(MessageIcon icon) const {
        QStringList texts;
        for (const auto& message : dialogs_.messages()) {
            if (message.icon == icon) {
                texts.append(message.text);
            }
        }
        return texts;
    }

    ScriptedDialogService dialogs_;
    DialogService::Override guard_{dialogs_};
    TSettings settings_;
};

}  // namespace orvia::test
