#include "launcher/LauncherMode.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

struct ModeCase {
    QStringList arguments;
    LauncherMode mode;
};

class LauncherModeOf : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LauncherModeOf, TakesTheFirstArgumentExactlyInAnyCase) {
    EXPECT_EQ(orvia::LauncherModeOf(GetParam().arguments), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, LauncherModeOf,
    ::testing::Values(ModeCase{{}, LauncherMode::Tray}, ModeCase{{"/CONFIG"}, LauncherMode::Config},
                      ModeCase{{"/kill"}, LauncherMode::Kill}, ModeCase{{"/Uninstall"}, LauncherMode::Uninstall},
                      // Only the first argument counts, and only as a whole.
                      ModeCase{{"/KILLER"}, LauncherMode::Tray}, ModeCase{{"-kill"}, LauncherMode::Tray},
                      ModeCase{{"/s", "/KILL"}, LauncherMode::Tray},
                      ModeCase{{"/KILL", "/CONFIG"}, LauncherMode::Kill}));

}  // namespace
}  // namespace orvia
