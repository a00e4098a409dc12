#include "platform/IdleHook.h"
#include "platform/PostedMessage.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace orvia {
namespace {

TEST(PostedMessage, MessagesReachTheirHandlersInPostingOrder) {
    MessageTarget target;
    QStringList seen;
    for (int number : {2035, 2036, 0x07B6}) {
        target.setHandler(number, [&seen](const PostedMessage& m) {
            seen << QStringLiteral("%1:%2:%3").arg(m.number()).arg(m.wParam()).arg(m.lParam());
        });
    }
    PostMessage(&target, 0x07B6, 7, 8);
    PostMessage(&target, 2035);
    PostMessage(&target, 2044);  // nobody listens: dropped
    PostMessage(&target, 2036, -1, 0);
    EXPECT_TRUE(seen.isEmpty()) << "posting must not deliver at once";

    QCoreApplication::sendPostedEvents(&target);
    EXPECT_EQ(seen, (QStringList{"1974:7:8", "2035:0:0", "2036:-1:0"}));
}

// Runs the event loop until `loop.quit()` is called from a handler.
void runUntilQuit(QEventLoop& loop) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&loop] {
        ADD_FAILURE() << "the event loop never finished";
        loop.quit();
    });
    guard.start(10000);
    loop.exec();
}

TEST(IdleHook, RunsWhenTheQueueHasDrained) {
    MessageTarget target;
    QEventLoop loop;
    int handled = 0;
    QList<int> handledAtIdle;
    target.setHandler(2035, [&](const PostedMessage&) { ++handled; });
    IdleHook idle([&] {
        handledAtIdle << handled;
        if (handledAtIdle.size() == 2) {
            loop.quit();
        }
        if (handledAtIdle.size() == 1) {
            // New work arrives: idle comes again only once it is all done.
            for (int i = 0; i < 3; ++i) {
                PostMessage(&target, 2035);
            }
        }
        return true;
    });
    for (int i = 0; i < 3; ++i) {
        PostMessage(&target, 2035);
    }
    runUntilQuit(loop);
    EXPECT_EQ(handledAtIdle, (QList<int>{3, 6}));
}

TEST(IdleHook, AHandlerThatIsNotDoneIsCalledAgainAndThenRests) {
    QEventLoop loop;
    int calls = 0;
    IdleHook idle([&] {
        ++calls;
        return calls >= 3;  // wants two more rounds, then is done
    });
    // With nothing left to do the loop must block; a timer is the only way out.
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(calls, 3);
    EXPECT_LE(calls, 5) << "the idle handler kept running while there was nothing to do";
}

}  // namespace
}  // namespace orvia
