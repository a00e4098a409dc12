#include "saver/library/FormatListBuilder.h"

#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/library/FormatsFile.h"
#include "saver/library/MciExtensions.h"
#include "saver/settings/FormatSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

namespace orvia {
namespace {

const QString kFixtures = ORVIA_SOURCE_DIR "/tests/saver/library/fixtures/";
const QString kPlayerKey = "SOFTWARE\\Microsoft\\Multimedia\\MPlayer2\\Extensions\\";

class FormatListBuilderTest : public ::testing::Test {
protected:
    FormatListBuilderTest() {
        // Lists of an earlier build, so that a rebuild shows it replaced them.
        settings.ImageFormat = settings.TextFormat = settings.SoundFormat = settings.VideoFormat =
            settings.OfficeFormat = "*.old;";
    }

    void useFixture(const QString& name) {
        ASSERT_TRUE(QFile::copy(kFixtures + name, programFolder + FormatsFile::kFileName));
    }
    void writeWinIni(const QByteArray& text) { test::writeFile(windowsFolder + "win.ini", text); }
    void rebuild(bool poll = false) {
        FormatListBuilder builder(settings, mci, programFolder, interactive, [this] {
            ++webViewProbes;
            return webViewAvailable;
        });
        builder.SetDefaultFormats(poll);
    }
    QStringList askedTexts() const {
        QStringList texts;
        for (const auto& message : dialogs.messages()) {
            texts.append(message.text);
        }
        return texts;
    }

    QString programFolder = test::freshFolder("program") + "/";
    QString windowsFolder = test::freshFolder("windows") + "/";
    RegistryStore registry{test::freshFolder("registry") + "/registry.db"};
    MciExtensions mci{windowsFolder, registry};
    FormatSettings settings;
    ScriptedDialogService dialogs;
    DialogService::Override dialogGuard{dialogs};
    bool interactive = true;  // a configuration run
    bool webViewAvailable = false;
    int webViewProbes = 0;
};

TEST_F(FormatListBuilderTest, EndInTheFirstEntryGivesFiveEmptyLists) {
    useFixture("end_first.sdl");
    rebuild();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    for (const QString* list : {&settings.ImageFormat, &settings.TextFormat, &settings.SoundFormat,
                                &settings.VideoFormat, &settings.OfficeFormat}) {
        EXPECT_EQ(*list, "");
    }
}

TEST_F(FormatListBuilderTest, GapsInTheNumberingAreSkippedSilently) {
    useFixture("gaps.sdl");
    rebuild();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // In number order, masks lower-cased, nothing read beyond Format200.
    EXPECT_EQ(settings.ImageFormat, "*.jpg;*.png;*.gif;");
    EXPECT_EQ(settings.TextFormat, "*.txt;");
    EXPECT_EQ(settings.VideoFormat, "");
}

TEST_F(FormatListBuilderTest, MalformedEntriesAskOnceAndYesSkipsThemAll) {
    useFixture("malformed.sdl");
    dialogs.queueAnswer(MessageAnswer::Yes);  // at the entry with three fields
    rebuild();

    const QString question =
        "An error was encountered reading a file format from your supported format list "
        "file, " +
        programFolder +
        "formats.sdl!  Please reinstall Orvia!  Continue loading "
        "formats?";
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, question);
    EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(settings.ImageFormat, "*.jpg;*.png;");
    EXPECT_EQ(settings.TextFormat, "*.txt;");  // after the entry with an unknown kind word
}

// A damaged formats.sdl: good entries around many malformed ones of every kind.
class ManyMalformedEntriesTest : public FormatListBuilderTest {
protected:
    ManyMalformedEntriesTest() {
        const QList<QByteArray> malformed{"*.a#three#IMAGE", "*.b#Bad#PICTURE#TRUE", "#No mask#IMAGE#TRUE", "junk"};
        QByteArray text = "[Formats]\r\nFormat1=*.jpg#JPEG#IMAGE#TRUE\r\n";
        for (int number = 2; number <= 197; ++number) {
            text += "Format" + QByteArray::number(number) + '=' + malformed[number % malformed.size()] + "\r\n";
        }
        text += "Format198=*.png#PNG#IMAGE#TRUE\r\nFormat199=*.txt#Text#TEXT#TRUE\r\n";
        test::writeFile(programFolder + FormatsFile::kFileName, text);
    }
};

TEST_F(ManyMalformedEntriesTest, AConfigurationRunAsksOnceAndYesKeepsEveryGoodEntry) {
    rebuild();
    ASSERT_EQ(dialogs.messages().size(), 1) << askedTexts().first().toStdString();
    EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(settings.ImageFormat, "*.jpg;*.png;");
    EXPECT_EQ(settings.TextFormat, "*.txt;");
}

TEST_F(ManyMalformedEntriesTest, AScreenSaverRunAsksNothingAndKeepsEveryGoodEntry) {
    interactive = false;
    rebuild();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << askedTexts().join("\n").toStdString();
    EXPECT_EQ(settings.ImageFormat, "*.jpg;*.png;");
    EXPECT_EQ(settings.TextFormat, "*.txt;");
}

TEST_F(ManyMalformedEntriesTest, NoKeepsTheEntriesBeforeTheFirstMalformedOne) {
    dialogs.queueAnswer(MessageAnswer::No);
    rebuild();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(settings.ImageFormat, "*.jpg;");
    EXPECT_EQ(settings.TextFormat, "");
}

TEST_F(FormatListBuilderTest, MissingFileWarnsAndEmptiesTheLists) {
    rebuild();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "The supported formats file, " + programFolder +
                                              "formats.sdl, cannot be located!  Please "
                                              "reinstall Orvia!");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(settings.ImageFormat, "");
    EXPECT_EQ(settings.OfficeFormat, "");

    interactive = false;  // a screen-saver run
    dialogs.clear();
    rebuild();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FormatListBuilderTest, SupportFollowsKindFlagAndWhatTheSystemPlays) {
    useFixture("kinds.sdl");
    writeWinIni("[MCI Extensions]\r\nMPG=MPEGVideo\r\nmp3=MPEGVideo\r\n");

    rebuild();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settings.ImageFormat, "*.jpg;");  // images need no flag
    EXPECT_EQ(settings.SoundFormat, "*.mp3;");  // "*.mp" is not played because "*.mp3" is
    EXPECT_EQ(settings.VideoFormat, "*.mpg;*.flv;");
    EXPECT_EQ(settings.OfficeFormat, "*.pdf;");          // no web view for "test"
    EXPECT_FALSE(settings.ImageFormat.contains("xyz"));  // custom entries reach no list

    webViewAvailable = true;
    rebuild();
    EXPECT_EQ(settings.OfficeFormat, "*.htm;*.pdf;");
    EXPECT_EQ(webViewProbes, 2);  // once per rebuild, however many entries ask
}

TEST_F(FormatListBuilderTest, WebViewIsNotProbedWhenNoEntryAsksForIt) {
    useFixture("gaps.sdl");
    rebuild();
    EXPECT_EQ(webViewProbes, 0);
}

TEST_F(FormatListBuilderTest, ShippedFormatsFileLoadsWithoutWarning) {
    ASSERT_TRUE(QFile::copy(ORVIA_PROGRAM_DIR "/formats.sdl", programFolder + FormatsFile::kFileName));
    rebuild();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << askedTexts().join("\n").toStdString();
    for (const char* mask : {"*.jpg;", "*.png;", "*.gif;", "*.bmp;", "*.ico;", "*.webp;"}) {
        EXPECT_TRUE(settings.ImageFormat.contains(mask)) << mask;
    }
    EXPECT_TRUE(settings.TextFormat.contains("*.txt;"));
    EXPECT_TRUE(settings.SoundFormat.contains("*.mp3;"));
    EXPECT_TRUE(settings.VideoFormat.contains("*.mp4;"));
    // Without the web view the only documents left are fonts, which the program draws itself.
    EXPECT_EQ(settings.OfficeFormat, "*.ttf;*.otf;");
    EXPECT_FALSE(FormatsFile(programFolder).falseExtensions().isEmpty());
}

class PollTest : public FormatListBuilderTest {
protected:
    PollTest() {
        useFixture("kinds.sdl");
        writeWinIni("[MCI Extensions]\r\nmp3=MPEGVideo\r\n");
        test::writeFile(windowsFolder + "system.ini", "[MCI32]\r\nMPEGVideo=gstreamer\r\n[MCI]\r\nold=mciold.drv\r\n");
        registry.writeString(RegistryRoot::LocalMachine, kPlayerKey + ".mpg", "MCIHandler", "MPEGVideo");
        registry.writeString(RegistryRoot::LocalMachine, kPlayerKey + ".mp", "MCIHandler", "old");
        registry.writeString(RegistryRoot::LocalMachine, kPlayerKey + ".doc", "MCIHandler", "nowhere");
    }
    QString registeredHandler(const char* extension) const {
        return ProfileFile::readString(windowsFolder + "win.ini", "MCI Extensions", extension);
    }
};

TEST_F(PollTest, RegistersTheHandlersTheSystemKnowsFromTheNextRunOn) {
    rebuild(true);

    ASSERT_EQ(askedTexts(), QStringList({"This process will poll the formats support by your system and add any "
                                         "extensions that are not presently registered.",
                                         "Support for 2 files was updated!"}));
    EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::OKCancel);
    EXPECT_EQ(registeredHandler("mpg"), "MPEGVideo");  // handler in [MCI32]
    EXPECT_EQ(registeredHandler("mp"), "old");         // handler only in [MCI]
    EXPECT_EQ(registeredHandler("doc"), "");           // handler unknown to system.ini
    EXPECT_EQ(registeredHandler("htm"), "");           // no player key
    // This rebuild still uses what was decided before the poll.
    EXPECT_EQ(settings.VideoFormat, "*.flv;");
    EXPECT_EQ(settings.SoundFormat, "*.mp3;");

    MciExtensions nextRun(windowsFolder, registry);
    FormatListBuilder(settings, nextRun, programFolder, true, {}).SetDefaultFormats(false);
    EXPECT_EQ(settings.VideoFormat, "*.mpg;*.flv;");
    EXPECT_EQ(settings.SoundFormat, "*.mp;*.mp3;");
}

TEST_F(PollTest, CancelChangesNothing) {
    dialogs.queueAnswer(MessageAnswer::Cancel);
    const QByteArray winIni = test::readFile(windowsFolder + "win.ini");
    rebuild(true);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(test::readFile(windowsFolder + "win.ini"), winIni);
    EXPECT_EQ(settings.VideoFormat, "*.flv;");  // the lists are rebuilt all the same
}

TEST_F(PollTest, NothingToRegisterIsReported) {
    registry.deleteKey(RegistryRoot::LocalMachine, kPlayerKey + ".mpg");
    registry.deleteKey(RegistryRoot::LocalMachine, kPlayerKey + ".mp");
    rebuild(true);
    EXPECT_EQ(askedTexts().value(1), "No multimedia formats needed updating!");
}

TEST_F(FormatListBuilderTest, ExpandFormatSupportMakesEveryShippedSoundAndVideoPlayable) {
    ASSERT_TRUE(QFile::copy(ORVIA_PROGRAM_DIR "/formats.sdl", programFolder + FormatsFile::kFileName));
    rebuild(true);
    EXPECT_TRUE(askedTexts().value(1).startsWith("Support for ")) << askedTexts().value(1).toStdString();

    MciExtensions nextRun(windowsFolder, registry);
    FormatSettings expanded;
    FormatListBuilder(expanded, nextRun, programFolder, true, {}).SetDefaultFormats(false);
    const QString sdl = QString::fromUtf8(test::readFile(programFolder + FormatsFile::kFileName));
    for (const QString& line : sdl.split("\r\n")) {
        const QStringList fields = line.section('=', 1).split('#');
        if (fields.size() < 3) {
            continue;
        }
        const QString mask = fields[0] + ';';
        if (fields[2] == "SOUND") {
            EXPECT_TRUE(expanded.SoundFormat.contains(mask)) << mask.toStdString();
        } else if (fields[2] == "VIDEO") {
            EXPECT_TRUE(expanded.VideoFormat.contains(mask)) << mask.toStdString();
        }
    }
}

}  // namespace
}  // namespace orvia
