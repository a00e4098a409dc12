#include "platform/FileNameBytes.h"
#include "saver/run/LoadGuard.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>

#include <csignal>
#include <cstdlib>

namespace orvia {
namespace {

// Each case ends a process (a death test's child) while it loads a file, the way a run
// would end, and starts the next guard over the same folder.
TEST(LoadGuardTest, AFileIsSkippedAfterAProcessCrashedWhileLoadingItAndOnlyThen) {
    const struct {
        const char* name;
        void (*end)();
        bool skippedAfterwards;
    } cases[] = {
        {"a fault", [] { std::raise(SIGSEGV); }, true},
        {"an abort", [] { std::abort(); }, true},
        {"a stop by SIGTERM", [] { std::raise(SIGTERM); }, false},
        {"a stop by SIGKILL", [] { std::raise(SIGKILL); }, false},
    };
    for (const auto& ending : cases) {
        SCOPED_TRACE(ending.name);
        const QString folder = test::freshFolder("guard") + "/";
        const QString file = test::freshFolder("photos") + "/" + FileNameFromBytes("bad\nname \xE9.svg");
        EXPECT_DEATH(
            {
                LoadGuard guard(folder);
                const LoadGuard::Loading loading = guard.loading(file);
                ending.end();
            },
            "");
        const LoadGuard next(folder);
        EXPECT_EQ(next.mayLoad(file), !ending.skippedAfterwards);
        EXPECT_TRUE(next.mayLoad(file + ".other"));
        EXPECT_EQ(LoadGuard(folder).mayLoad(file), !ending.skippedAfterwards) << "the list lasts";
        EXPECT_EQ(QDir(folder).entryList({"~loading.*"}, QDir::Files | QDir::Hidden), QStringList())
            << "the marker of an ended process is dropped";
    }
}

TEST(LoadGuardTest, AFileShownWithoutACrashLeavesNoMarker) {
    const QString folder = test::freshFolder("guard") + "/";
    {
        const LoadGuard guard(folder);
        const LoadGuard::Loading loading = guard.loading("/photos/good.jpg");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(LoadGuard(folder).mayLoad("/photos/good.jpg"));
}

}  // namespace
}  // namespace orvia
