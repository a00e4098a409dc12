#include "launcher/TrayWait.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace orvia {
namespace {

using namespace std::chrono_literals;

TEST(TrayWait, ATrayThatComesUpWhileWaitingIsFound) {
    int asked = 0;
    TrayWait wait([&] { return ++asked == 3; }, 10s, 1ms);
    QSignalSpy found(&wait, &TrayWait::trayFound);
    QSignalSpy none(&wait, &TrayWait::noTray);
    wait.start();
    ASSERT_TRUE(found.wait(5000));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(none.count(), 0);
}

TEST(TrayWait, WithoutATrayItReportsOnceWhenItsPatienceIsUsedUp) {
    int asked = 0;
    TrayWait wait([&] { return ++asked, false; }, 20ms, 5ms);
    QSignalSpy found(&wait, &TrayWait::trayFound);
    QSignalSpy none(&wait, &TrayWait::noTray);
    wait.start();
    ASSERT_TRUE(none.wait(5000));
    EXPECT_FALSE(none.wait(100)) << "said once";
    EXPECT_EQ(found.count(), 0);
    EXPECT_EQ(asked, 5) << "asked at once and on every tick until the patience was used up";
}

}  // namespace
}  // namespace orvia
