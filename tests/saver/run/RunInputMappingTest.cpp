#include "saver/run/RunInputMapping.h"

#include "saver/run/DeactivationRule.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace orvia {
namespace {

TEST(RunInputMapping, VirtualKeys) {
    struct Case {
        int qtKey;
        bool keypad;
        int virtualKey;
    };
    for (const Case& c :
         {Case{Qt::Key_Escape, false, 27}, Case{Qt::Key_Left, false, 37}, Case{Qt::Key_Down, false, 40},
          Case{Qt::Key_0, false, 48}, Case{Qt::Key_0, true, 96}, Case{Qt::Key_M, false, 77}, Case{Qt::Key_X, false, 88},
          Case{Qt::Key_F5, false, 116}, Case{Qt::Key_Comma, false, 188}, Case{Qt::Key_unknown, false, 0}}) {
        EXPECT_EQ(VirtualKeyFor(c.qtKey, c.keypad), c.virtualKey) << c.qtKey;
    }
}

TEST(RunInputMapping, EventsBecomeMessages) {
    const QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), QPointF(306, 41), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
    const auto moved = RunMessageFor(move);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->message, WinMessage::MouseMove);
    EXPECT_EQ(moved->lParam, qintptr(306 | (41 << 16))) << "the global position, x low and y high";

    const auto key = RunMessageFor(QKeyEvent(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->message, WinMessage::KeyDown);
    EXPECT_EQ(key->wParam, 80);
    EXPECT_FALSE(RunMessageFor(QKeyEvent(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, {}, true)))
        << "a held key acts once";
    EXPECT_FALSE(RunMessageFor(QKeyEvent(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier)));

    const QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(), QPointF(), QPointF(), Qt::RightButton,
                                  Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(RunMessageFor(doubleClick)->message, WinMessage::RightDoubleClick);

    EXPECT_EQ(RunMessageFor(QApplicationStateChangeEvent(Qt::ApplicationInactive))->message, WinMessage::ActivateApp);
    EXPECT_FALSE(RunMessageFor(QApplicationStateChangeEvent(Qt::ApplicationActive)));
}

}  // namespace
}  // namespace orvia
