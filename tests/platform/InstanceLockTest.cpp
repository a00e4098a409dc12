#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <QProcess>

namespace orvia {
namespace {

const QString kName = QStringLiteral("Orvia SS Semaphore");

std::unique_ptr<QProcess> holdLockInHelper() {
    auto holder = std::make_unique<QProcess>();
    holder->start(PLATFORM_TEST_HELPER, {"lock-hold", kName});
    EXPECT_TRUE(holder->waitForReadyRead(30000));
    EXPECT_EQ(holder->readLine().trimmed(), "ready");
    return holder;
}

TEST(InstanceLock, ASecondInstanceFindsTheFirst) {
    const InstanceLock first(kName);
    ASSERT_TRUE(first.held());
    EXPECT_FALSE(first.alreadyExists());
    const InstanceLock second(kName);
    EXPECT_TRUE(second.alreadyExists());
    EXPECT_FALSE(second.held());
    const InstanceLock other(QStringLiteral("Orvia Launcher Semaphore"));
    EXPECT_TRUE(other.held());
}

TEST(InstanceLock, IsFreeAgainAsSoonAsItsHolderIsKilled) {
    auto holder = holdLockInHelper();
    EXPECT_TRUE(InstanceLock(kName).alreadyExists());

    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(30000));
    const InstanceLock after(kName);
    EXPECT_TRUE(after.held());
}

TEST(InstanceLock, ProgramsStartedByTheHolderDoNotKeepIt) {
    QProcess child;
    {
        const InstanceLock lock(kName);
        ASSERT_TRUE(lock.held());
        child.start("sleep", {"60"});
        ASSERT_TRUE(child.waitForStarted());
    }
    EXPECT_TRUE(InstanceLock(kName).held()) << "the child inherited the lock";
    child.kill();
    child.waitForFinished();
}

}  // namespace
}  // namespace orvia
