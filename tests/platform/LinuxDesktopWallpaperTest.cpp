#include "platform/LinuxDesktopWallpaper.h"

#include "platform/LinuxDesktopCommandRunner.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <functional>
#include <memory>
#include <ostream>

namespace orvia {
namespace {

using Command = QStringList;  // the program followed by its arguments

const QByteArray kGnomeKeys = "color-shading-type\npicture-opacity\npicture-options\npicture-uri\npicture-uri-dark\n";
const QByteArray kXfceListing =
    "/backdrop/screen0/monitor0/workspace0/color-style\n"
    "/backdrop/screen0/monitor0/workspace0/image-style\n"
    "/backdrop/screen0/monitor0/workspace0/last-image\n"
    "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
    "/backdrop/screen0/monitorHDMI-1/workspace1/last-image\n"
    "/backdrop/single-workspace-mode\n"
    "/desktop-icons/file-icons/show-home\n";

// A desktop's programs and shell as a test describes them: every command and script is
// recorded. GNOME's schema has the dark-style key and Xfce lists three backdrops unless
// a test answers otherwise; every other command succeeds without output.
class RecordingRunner final : public DesktopCommandRunner {
public:
    QList<Command> commands;
    QStringList scripts;
    std::function<CommandResult(const Command&)> answer = [](const Command& command) {
        if (command == Command{"gsettings", "list-keys", "org.gnome.desktop.background"}) {
            return CommandResult{true, kGnomeKeys, {}};
        }
        if (command == Command{"xfconf-query", "-c", "xfce4-desktop", "-l"}) {
            return CommandResult{true, kXfceListing, {}};
        }
        return CommandResult{true, {}, {}};
    };
    CommandResult scriptAnswer{true, {}, {}};

    CommandResult runProgram(const QString& program, const QStringList& arguments) override {
        commands.append(Command{program} + arguments);
        return answer(commands.back());
    }
    CommandResult evaluatePlasmaScript(const QString& script) override {
        scripts.append(script);
        return scriptAnswer;
    }
};

const QByteArray kPicture = "/home/me/My Pictures/OrviaWP.bmp";
const QString kPictureUri = "file:///home/me/My%20Pictures/OrviaWP.bmp";

class LinuxDesktopWallpaperTest : public ::testing::Test {
protected:
    WallpaperResult apply(DesktopKind desktop, const QByteArray& file, WallpaperPlacement placement) {
        auto runner = std::make_unique<RecordingRunner>();
        runner->answer = answer_ ? answer_ : runner->answer;
        runner->scriptAnswer = scriptAnswer_;
        runner_ = runner.get();
        wallpaper_ = std::make_unique<LinuxDesktopWallpaper>(desktop, std::move(runner));
        return wallpaper_->apply(file, placement);
    }

    const QList<Command>& commands() const { return runner_->commands; }
    const QStringList& scripts() const { return runner_->scripts; }

    std::function<CommandResult(const Command&)> answer_;
    CommandResult scriptAnswer_{true, {}, {}};

private:
    std::unique_ptr<LinuxDesktopWallpaper> wallpaper_;
    RecordingRunner* runner_ = nullptr;
};

// The file name a file URI stands for, byte for byte.
QByteArray fileNameOfUri(const QString& uri) {
    return QByteArray::fromPercentEncoding(QUrl(uri).path(QUrl::FullyEncoded).toLatin1());
}

QString unquotedGVariant(const QString& literal) {
    return literal.startsWith(u'\'') && literal.endsWith(u'\'') ? literal.mid(1, literal.size() - 2) : QString();
}

// --- Commands per desktop ---

TEST_F(LinuxDesktopWallpaperTest, GnomeSetsThePlacementThenThePictureForTheLightAndTheDarkStyle) {
    const WallpaperResult result = apply(DesktopKind::Gnome, kPicture, WallpaperPlacement::Stretch);

    EXPECT_TRUE(result.applied) << result.message.toStdString();
    const QList<Command> expected{
        {"gsettings", "set", "org.gnome.desktop.background", "picture-options", "'stretched'"},
        {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", "'" + kPictureUri + "'"},
        {"gsettings", "list-keys", "org.gnome.desktop.background"},
        {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", "'" + kPictureUri + "'"},
    };
    EXPECT_EQ(commands(), expected);
}

TEST_F(LinuxDesktopWallpaperTest, GnomeWithoutADarkStyleSetsOnlyThePicture) {
    answer_ = [](const Command& command) {
        return CommandResult{true, command[1] == "list-keys" ? "picture-options\npicture-uri\n" : "", {}};
    };
    EXPECT_TRUE(apply(DesktopKind::Gnome, kPicture, WallpaperPlacement::Stretch).applied);
    ASSERT_EQ(commands().size(), 3);
    EXPECT_EQ(commands().back(), (Command{"gsettings", "list-keys", "org.gnome.desktop.background"}));
}

TEST_F(LinuxDesktopWallpaperTest, CinnamonUsesItsOwnSchema) {
    EXPECT_TRUE(apply(DesktopKind::Cinnamon, kPicture, WallpaperPlacement::Tile).applied);
    const QList<Command> expected{
        {"gsettings", "set", "org.cinnamon.desktop.background", "picture-options", "'wallpaper'"},
        {"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri", "'" + kPictureUri + "'"},
    };
    EXPECT_EQ(commands(), expected);
}

TEST_F(LinuxDesktopWallpaperTest, MateTakesAPlainFileName) {
    EXPECT_TRUE(apply(DesktopKind::Mate, kPicture, WallpaperPlacement::Center).applied);
    const QList<Command> expected{
        {"gsettings", "set", "org.mate.background", "picture-options", "'centered'"},
        {"gsettings", "set", "org.mate.background", "picture-filename", "'/home/me/My Pictures/OrviaWP.bmp'"},
    };
    EXPECT_EQ(commands(), expected);
}

TEST_F(LinuxDesktopWallpaperTest, PlasmaGetsOneScriptForEveryDesktop) {
    EXPECT_TRUE(apply(DesktopKind::KdePlasma, kPicture, WallpaperPlacement::Stretch).applied);
    EXPECT_TRUE(commands().isEmpty());
    const QString expected = "var image = \"" + kPictureUri +
                             "\";\n"
                             "var fillMode = 0;\n"
                             "var all = desktops();\n"
                             "for (var i = 0; i < all.length; ++i) {\n"
                             "    var desktop = all[i];\n"
                             "    desktop.wallpaperPlugin = \"org.kde.image\";\n"
                             "    desktop.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                             "    desktop.writeConfig(\"Image\", image);\n"
                             "    desktop.writeConfig(\"FillMode\", fillMode);\n"
                             "}";
    EXPECT_EQ(scripts(), QStringList{expected});
}

TEST_F(LinuxDesktopWallpaperTest, XfceSetsEveryMonitorAndWorkspaceItLists) {
    EXPECT_TRUE(apply(DesktopKind::Xfce, kPicture, WallpaperPlacement::Center).applied);
    const QString path = QString::fromUtf8(kPicture);
    const auto set = [](const QString& property, const QString& type, const QString& value) {
        return Command{"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-n", "-t", type, "-s", value};
    };
    const QString first = "/backdrop/screen0/monitor0/workspace0/";
    const QString second = "/backdrop/screen0/monitorHDMI-1/workspace0/";
    const QString third = "/backdrop/screen0/monitorHDMI-1/workspace1/";
    const QList<Command> expected{
        {"xfconf-query", "-c", "xfce4-desktop", "-l"}, set(first + "image-style", "int", "1"),
        set(first + "last-image", "string", path),     set(second + "image-style", "int", "1"),
        set(second + "last-image", "string", path),    set(third + "image-style", "int", "1"),
        set(third + "last-image", "string", path),
    };
    EXPECT_EQ(commands(), expected);
}

// --- The placement in each desktop's terms ---

struct PlacementCase {
    DesktopKind desktop;
    WallpaperPlacement placement;
    const char* expected;  // the gsettings picture option, Plasma's fill mode or Xfce's image style
};

void PrintTo(const PlacementCase& row, std::ostream* out) {
    const char* const placements[] = {"tile", "centre", "stretch"};
    *out << DesktopKindName(row.desktop).toStdString() << ' ' << placements[int(row.placement)] << " as "
         << row.expected;
}

class DesktopWallpaperPlacement : public LinuxDesktopWallpaperTest,
                                  public ::testing::WithParamInterface<PlacementCase> {
protected:
    QString placementSent() const {
        for (const Command& command : commands()) {
            if (command.contains("picture-options")) {
                return unquotedGVariant(command.last());
            }
            if (command.size() > 4 && command[4].endsWith("/image-style")) {
                return command.last();
            }
        }
        const QString fillModeLine = scripts().value(0).section(u'\n', 1, 1);
        return fillModeLine.section(u' ', 3).chopped(1);
    }
};

TEST_P(DesktopWallpaperPlacement, ReachesTheDesktopInItsOwnTerms) {
    const PlacementCase& row = GetParam();
    ASSERT_TRUE(apply(row.desktop, kPicture, row.placement).applied);
    EXPECT_EQ(placementSent(), QString::fromLatin1(row.expected)) << DesktopKindName(row.desktop).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Styles, DesktopWallpaperPlacement,
                         ::testing::Values(PlacementCase{DesktopKind::Gnome, WallpaperPlacement::Tile, "wallpaper"},
                                           PlacementCase{DesktopKind::Gnome, WallpaperPlacement::Center, "centered"},
                                           PlacementCase{DesktopKind::Gnome, WallpaperPlacement::Stretch, "stretched"},
                                           PlacementCase{DesktopKind::Cinnamon, WallpaperPlacement::Center, "centered"},
                                           PlacementCase{DesktopKind::Mate, WallpaperPlacement::Stretch, "stretched"},
                                           PlacementCase{DesktopKind::KdePlasma, WallpaperPlacement::Tile, "3"},
                                           PlacementCase{DesktopKind::KdePlasma, WallpaperPlacement::Center, "6"},
                                           PlacementCase{DesktopKind::KdePlasma, WallpaperPlacement::Stretch, "0"},
                                           PlacementCase{DesktopKind::Xfce, WallpaperPlacement::Tile, "2"},
                                           PlacementCase{DesktopKind::Xfce, WallpaperPlacement::Center, "1"},
                                           PlacementCase{DesktopKind::Xfce, WallpaperPlacement::Stretch, "3"}));

// --- File names that must arrive unchanged ---

struct AwkwardName {
    const char* what;
    QByteArray file;
};

const AwkwardName kAwkwardNames[] = {
    {"quotes, a backslash and a new line", "/tmp/it's \"quoted\" \\ back\nslash.bmp"},
    {"a hash, a percent sign and UTF-8", "/tmp/caf\xc3\xa9 #1 100%?.bmp"},
    {"bytes that are not UTF-8", "/tmp/\xff\xfe latin \xe9t\xe9.bmp"},
    {"a closing script string", "/tmp/x\");desktops()[0].remove();(\".bmp"},
};

TEST_F(LinuxDesktopWallpaperTest, AUriKeepsEveryByteOfTheName) {
    for (const AwkwardName& name : kAwkwardNames) {
        ASSERT_TRUE(apply(DesktopKind::Gnome, name.file, WallpaperPlacement::Center).applied) << name.what;
        const QString uri = unquotedGVariant(commands().value(1).last());
        EXPECT_TRUE(uri.startsWith("file:///")) << name.what;
        EXPECT_EQ(fileNameOfUri(uri), name.file) << name.what << ": " << uri.toStdString();
        // Nothing in the URI needs quoting in a settings value or a script.
        EXPECT_FALSE(uri.contains(QRegularExpression("[^A-Za-z0-9/%:._~-]"))) << uri.toStdString();
    }
    apply(DesktopKind::Gnome, "/tmp/a\xff b.bmp", WallpaperPlacement::Center);
    EXPECT_EQ(commands().value(1).last(), "'file:///tmp/a%FF%20b.bmp'");
}

TEST_F(LinuxDesktopWallpaperTest, ARelativeNameIsTakenFromTheCurrentFolder) {
    apply(DesktopKind::Xfce, "-leading dash.bmp", WallpaperPlacement::Center);
    EXPECT_EQ(commands().value(2).last(), QDir::currentPath() + "/-leading dash.bmp");
}

TEST_F(LinuxDesktopWallpaperTest, TheScriptStringCannotBeLeft) {
    apply(DesktopKind::KdePlasma, kPicture, WallpaperPlacement::Stretch);
    const QStringList plainLines = scripts().value(0).split(u'\n');
    for (const AwkwardName& name : kAwkwardNames) {
        apply(DesktopKind::KdePlasma, name.file, WallpaperPlacement::Stretch);
        const QStringList lines = scripts().value(0).split(u'\n');
        // Only the picture's own line differs; the rest of the script is untouched.
        ASSERT_EQ(lines.size(), plainLines.size()) << name.what;
        EXPECT_EQ(lines.mid(1), plainLines.mid(1)) << name.what;
        const QString& imageLine = lines.first();
        ASSERT_TRUE(imageLine.startsWith("var image = ") && imageLine.endsWith(";")) << name.what;
        const QString literal = imageLine.mid(12).chopped(1);
        const QJsonDocument parsed = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
        ASSERT_TRUE(parsed.isArray()) << name.what << ": " << literal.toStdString();
        EXPECT_EQ(fileNameOfUri(parsed.array().first().toString()), name.file) << name.what;
    }
}

TEST_F(LinuxDesktopWallpaperTest, TextSettingsTakeTheNameAsOneUnchangedArgument) {
    const QByteArray file = "/tmp/-it's \"q\" \\ x\ny.bmp";
    apply(DesktopKind::Xfce, file, WallpaperPlacement::Center);
    EXPECT_EQ(commands().value(2).last(), QString::fromUtf8(file));
    apply(DesktopKind::Mate, file, WallpaperPlacement::Center);
    EXPECT_EQ(commands().value(1).last(), "'/tmp/-it\\'s \"q\" \\\\ x\\ny.bmp'");
}

TEST_F(LinuxDesktopWallpaperTest, TextSettingsRefuseANameThatIsNotUtf8) {
    for (const DesktopKind desktop : {DesktopKind::Mate, DesktopKind::Xfce}) {
        const WallpaperResult result = apply(desktop, "/tmp/\xff.bmp", WallpaperPlacement::Center);
        EXPECT_FALSE(result.applied);
        EXPECT_TRUE(result.message.contains("not valid UTF-8")) << result.message.toStdString();
        EXPECT_TRUE(commands().isEmpty()) << "a mangled name must never be stored";
    }
}

// --- Failures ---

TEST_F(LinuxDesktopWallpaperTest, AFailingCommandStopsAndIsReported) {
    answer_ = [](const Command&) { return CommandResult{false, {}, "No such schema \"org.mate.background\""}; };
    const WallpaperResult result = apply(DesktopKind::Mate, kPicture, WallpaperPlacement::Center);
    EXPECT_FALSE(result.applied);
    EXPECT_EQ(commands().size(), 1);
    EXPECT_EQ(result.message.toStdString(),
              "gsettings set org.mate.background picture-options 'centered': No such schema \"org.mate.background\"");
}

TEST_F(LinuxDesktopWallpaperTest, XfceWithoutBackdropsReportsIt) {
    answer_ = [](const Command&) { return CommandResult{true, "/desktop-icons/style\n", {}}; };
    const WallpaperResult result = apply(DesktopKind::Xfce, kPicture, WallpaperPlacement::Center);
    EXPECT_FALSE(result.applied);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(commands().size(), 1);

    answer_ = [](const Command&) { return CommandResult{false, {}, "xfconf-query could not be started"}; };
    EXPECT_TRUE(apply(DesktopKind::Xfce, kPicture, WallpaperPlacement::Center)
                    .message.contains("xfconf-query could not be started"));
}

TEST_F(LinuxDesktopWallpaperTest, APlasmaScriptErrorIsReported) {
    scriptAnswer_ = CommandResult{false, {}, "Widgets are locked"};
    const WallpaperResult result = apply(DesktopKind::KdePlasma, kPicture, WallpaperPlacement::Center);
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(result.message.contains("Widgets are locked")) << result.message.toStdString();
}

TEST_F(LinuxDesktopWallpaperTest, AnUnknownDesktopIsLeftAlone) {
    const WallpaperResult result = apply(DesktopKind::None, kPicture, WallpaperPlacement::Center);
    EXPECT_FALSE(result.applied);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_TRUE(commands().isEmpty());
    EXPECT_TRUE(scripts().isEmpty());
}

// --- Through the real gsettings, into a private settings file ---

class RealGSettings : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("gsettings").isEmpty()) {
            GTEST_SKIP() << "gsettings is not installed (libglib2.0-bin)";
        }
        if (!gsettings({"list-keys", "org.gnome.desktop.background"})) {
            GTEST_SKIP() << "GNOME's background schema is not installed (gsettings-desktop-schemas)";
        }
    }

    // Runs gsettings; its output, or nullopt when it failed.
    std::optional<QString> gsettings(const QStringList& arguments) {
        QProcess process;
        process.start("gsettings", arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            return std::nullopt;
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QString get(const char* key) { return gsettings({"get", "org.gnome.desktop.background", key}).value_or("?"); }

    // The settings go to a file in the test's private home, never to the user's desktop.
    test::ScopedEnv backend_{"GSETTINGS_BACKEND", "keyfile"};
};

TEST_F(RealGSettings, GnomeStoresThePictureAndItsPlacement) {
    const QByteArray file = QFile::encodeName(test::testHome()) + "/it's a \xff picture.bmp";
    LinuxDesktopWallpaper wallpaper(DesktopKind::Gnome, std::make_unique<LinuxDesktopCommandRunner>());

    const WallpaperResult result = wallpaper.apply(file, WallpaperPlacement::Tile);

    ASSERT_TRUE(result.applied) << result.message.toStdString();
    EXPECT_EQ(get("picture-options"), "'wallpaper'");
    const QString uri = unquotedGVariant(get("picture-uri"));
    EXPECT_EQ(fileNameOfUri(uri), file) << uri.toStdString();
    EXPECT_EQ(get("picture-uri-dark"), get("picture-uri"));
}

TEST_F(RealGSettings, TheTextFormOfANameReadsBackUnchanged) {
    // MATE's schema is seldom installed; any string key of GNOME's parses the value the same way.
    const QByteArray file = "/tmp/-it's \"q\" \\ x\ny\t\xc3\xa9.bmp";
    auto runner = std::make_unique<RecordingRunner>();
    const RecordingRunner& recorded = *runner;
    LinuxDesktopWallpaper mate(DesktopKind::Mate, std::move(runner));
    mate.apply(file, WallpaperPlacement::Center);
    const QString value = recorded.commands.value(1).last();

    ASSERT_TRUE(gsettings({"set", "org.gnome.desktop.background", "picture-uri", value}));
    // GLib writes it back in its own quoting: double quotes, as the name holds a single one.
    EXPECT_EQ(get("picture-uri"), QString::fromUtf8("\"/tmp/-it's \\\"q\\\" \\\\ x\\ny\\t\xc3\xa9.bmp\""));
}

}  // namespace
}  // namespace orvia
