#include "saver/startup/CommandLine.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {

static void PrintTo(RunMode mode, std::ostream* out) {
    *out << "run mode " << static_cast<int>(mode);
}

namespace {

struct RunModeCase {
    QStringList arguments;
    RunMode expected;
};

void PrintTo(const RunModeCase& runModeCase, std::ostream* out) {
    if (runModeCase.arguments.isEmpty()) {
        *out << "no argument";
    } else {
        *out << '"' << runModeCase.arguments.join(' ').toStdString() << '"';
    }
}

class CommandLineRunMode : public testing::TestWithParam<RunModeCase> {};

TEST_P(CommandLineRunMode, FollowsTheFirstArgument) {
    EXPECT_EQ(CommandLine(GetParam().arguments, {}).runMode(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, CommandLineRunMode,
    testing::Values(RunModeCase{{}, RunMode::Configure}, RunModeCase{{""}, RunMode::Configure},
                    RunModeCase{{"/c"}, RunMode::Configure}, RunModeCase{{"/C:4711"}, RunMode::Configure},
                    RunModeCase{{"-c"}, RunMode::Configure}, RunModeCase{{"config"}, RunMode::Configure},
                    RunModeCase{{"CAT"}, RunMode::Configure}, RunModeCase{{"/a", "1234"}, RunMode::ChangePassword},
                    RunModeCase{{"-A"}, RunMode::ChangePassword}, RunModeCase{{"APPLE"}, RunMode::ChangePassword},
                    RunModeCase{{"/p", "1234"}, RunMode::Preview}, RunModeCase{{"PREVIEW", "1234"}, RunMode::Preview},
                    RunModeCase{{"-window-id", "0x1a00003"}, RunMode::Preview},
                    RunModeCase{{"/s"}, RunMode::ScreenSaver}, RunModeCase{{"/S"}, RunMode::ScreenSaver},
                    RunModeCase{{"/slideshow"}, RunMode::ScreenSaver},
                    RunModeCase{{"/multishow"}, RunMode::ScreenSaver}, RunModeCase{{"x"}, RunMode::ScreenSaver},
                    RunModeCase{{"/SETTINGS"}, RunMode::ScreenSaver}, RunModeCase{{"/uninstall"}, RunMode::ScreenSaver},
                    RunModeCase{{"-window"}, RunMode::ScreenSaver}));

TEST(CommandLine, KeepsOnlyTheFirstTwoArgumentsUpperCased) {
    const CommandLine commandLine({"/p", "abc", "third"}, {});
    EXPECT_EQ(commandLine.firstArgument(), "/P");
    EXPECT_EQ(commandLine.secondArgument(), "ABC");
}

TEST(CommandLine, UninstallIsTheWholeFirstArgument) {
    EXPECT_TRUE(CommandLine({"/uninstall"}, {}).isUninstall());
    EXPECT_TRUE(CommandLine({"/UNINSTALL", "x"}, {}).isUninstall());
    EXPECT_FALSE(CommandLine({"/UNINSTALLED"}, {}).isUninstall());
    EXPECT_FALSE(CommandLine({"UNINSTALL"}, {}).isUninstall());
}

struct PreviewWindowCase {
    QStringList arguments;
    QString screensaverWindow;
    quint32 expected;
};

void PrintTo(const PreviewWindowCase& windowCase, std::ostream* out) {
    *out << '"' << windowCase.arguments.join(' ').toStdString() << "\" with XSCREENSAVER_WINDOW \""
         << windowCase.screensaverWindow.toStdString() << '"';
}

class CommandLinePreviewWindow : public testing::TestWithParam<PreviewWindowCase> {};

TEST_P(CommandLinePreviewWindow, ComesFromTheSecondArgumentOrXScreenSaver) {
    const CommandLine commandLine(GetParam().arguments, GetParam().screensaverWindow);
    EXPECT_EQ(commandLine.previewWindow(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, CommandLinePreviewWindow,
    testing::Values(PreviewWindowCase{{"/p", "1234"}, {}, 1234}, PreviewWindowCase{{"PREVIEW", "1234"}, {}, 1234},
                    PreviewWindowCase{{"-window-id", "0x1a00003"}, {}, 0x1a00003},
                    PreviewWindowCase{{"/p", "1234"}, "0x77", 1234}, PreviewWindowCase{{"/p"}, "0x1C00005", 0x1c00005},
                    PreviewWindowCase{{"/p", "window"}, "99", 99}, PreviewWindowCase{{"/p", "12ab"}, {}, 0},
                    PreviewWindowCase{{"/p", "-5"}, {}, 0}, PreviewWindowCase{{"/p"}, {}, 0},
                    // Only the preview paints into a window.
                    PreviewWindowCase{{"/a", "1234"}, "0x77", 0}, PreviewWindowCase{{"/s", "1234"}, "0x77", 0}));

// xscreensaver's "-root" plays a whole run in the window it names in $XSCREENSAVER_WINDOW.
TEST(CommandLine, RootIsARunInXScreenSaversWindow) {
    const CommandLine root({"-root"}, "0x1C00005");
    EXPECT_EQ(root.runMode(), RunMode::ScreenSaver);
    EXPECT_EQ(root.runWindow(), 0x1c00005u);
    EXPECT_EQ(root.previewWindow(), 0u);
    EXPECT_EQ(CommandLine({"--root"}, "77").runWindow(), 77u);
    EXPECT_EQ(CommandLine({"-root"}, {}).runWindow(), 0u) << "without a window the run covers the desktop";
    EXPECT_EQ(CommandLine({"/s"}, "0x1C00005").runWindow(), 0u);
    EXPECT_EQ(CommandLine({"-window-id", "0x77"}, "0x1C00005").runWindow(), 0u);
}

}  // namespace
}  // namespace orvia
