/*
 * Tests the grid-size picker: two pure helpers that place the picker on a screen and judge whether
 * the pointer is still near it, then the TdlgGetGridSize widget driven by synthetic mouse and key
 * events. The last two tests go through the modal ShowGridSelection entry point. Because that call
 * blocks until the picker closes, each of them queues a zero-delay timer first; the timer fires
 * inside the modal loop, finds the picker as the active modal widget and acts on it.
 */
#include "saver/config/dialogs/TdlgGetGridSize.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace orvia {
namespace {

// The requested top-left is clamped so the whole picker fits: x at most 1366 − 150 = 1216, y at
// most 768 − 150 − 40 = 578, and neither below 0. The corner case hits both limits at once.
TEST(GridPickerPlaceTest, KeepsThePickerOnTheScreen) {
    const QSize picker(150, 150);
    const QSize screen(1366, 768);
    const struct {
        QPoint requested;
        QPoint placed;
        const char* why;
    } cases[] = {
        {{400, 300}, {400, 300}, "room everywhere"},
        {{-20, -5}, {0, 0}, "never above or left of the screen"},
        {{1300, 300}, {1216, 300}, "the right edge stays on the screen"},
        {{400, 600}, {400, 578}, "the bottom keeps 40 pixels clear"},
        {{1360, 760}, {1216, 578}, "a corner moves both ways"},
    };
    for (const auto& [requested, placed, why] : cases) {
        EXPECT_EQ(GridPickerPlace(requested, picker, screen), placed) << why;
    }
}

// For the rectangle (100,100) to (249,249), 19 pixels above still counts as near and 21 does not.
// Beside and below, the limit is about 10 pixels: x 91 and y 258 pass, while x 89, y 261 and x 261
// fail.
TEST(GridPickerPlaceTest, PointerMayStrayALittleAboveAndBeside) {
    const QRect picker(100, 100, 150, 150);
    EXPECT_TRUE(PointerNearPicker(picker, {120, 81})) << "20 pixels above: over the button that opened it";
    EXPECT_FALSE(PointerNearPicker(picker, {120, 79}));
    EXPECT_TRUE(PointerNearPicker(picker, {91, 200}));
    EXPECT_FALSE(PointerNearPicker(picker, {89, 200}));
    EXPECT_TRUE(PointerNearPicker(picker, {200, 258}));
    EXPECT_FALSE(PointerNearPicker(picker, {200, 261}));
    EXPECT_FALSE(PointerNearPicker(picker, {261, 200}));
}

class GridPickerTest : public ::testing::Test {
protected:
    // No button is held, so the picker reacts to hover alone. The global position is mapped from
    // the widget so the event agrees with the on-screen cursor.
    static void moveTo(TdlgGetGridSize& picker, QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, picker.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&picker, &move);
    }
    // Cell size is the cell area's width split into kCells equal cells. The area's own offset is
    // not added, so the point is relative to the widget's origin.
    static QPoint centreOf(const TdlgGetGridSize& picker, int column, int row) {
        const int cell = picker.cellArea().width() / TdlgGetGridSize::kCells;
        return {column * cell + cell / 2, row * cell + cell / 2};
    }
};

// The current cell is indexed as column + 10 × row, zero-based: a preset of 4 columns and 3 rows
// gives 3 + 20 = 23. Marking covers the rectangle from (0,0) through that cell. The square area
// has a height divisible by 10, so all cells are whole pixels wide.
TEST_F(GridPickerTest, PresetCellAndSquareAreaOfEqualCells) {
    TdlgGetGridSize picker(4, 3);
    EXPECT_EQ(picker.currentCell(), 3 + 10 * 2);
    const QRect area = picker.cellArea();
    EXPECT_EQ(area.width(), area.height());
    EXPECT_EQ(area.height() % 10, 0);
    EXPECT_TRUE(picker.cellMarked(3, 2));
    EXPECT_TRUE(picker.cellMarked(0, 0));
    EXPECT_FALSE(picker.cellMarked(4, 2));
    EXPECT_FALSE(picker.cellMarked(3, 3));
}

// Hovering the centre of column 6, row 1 gives index 6 + 10 = 16. Marked cells are painted blue
// and the rest white, which the pixel checks read back from a grab of the widget.
TEST_F(GridPickerTest, MouseMarksTheCellsUpToThePointerAndAReleaseAccepts) {
    TdlgGetGridSize picker(1, 1);
    picker.show();
    moveTo(picker, centreOf(picker, 6, 1));
    EXPECT_EQ(picker.currentCell(), 16);
    EXPECT_TRUE(picker.cellMarked(6, 1));
    EXPECT_FALSE(picker.cellMarked(7, 0));
    EXPECT_EQ(picker.grab().toImage().pixelColor(centreOf(picker, 5, 0)), QColor(0, 0, 255));
    EXPECT_EQ(picker.grab().toImage().pixelColor(centreOf(picker, 7, 0)), QColor(Qt::white));
    // A release accepts even without a preceding press. The zero-based cell (7,8) becomes 8
    // columns and 9 rows.
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, centreOf(picker, 7, 8));
    const GridSelection picked = picker.selection();
    EXPECT_TRUE(picked.accepted);
    EXPECT_EQ(picked.columns, 8);
    EXPECT_EQ(picked.rows, 9);
}

// A preset of 10 columns and 1 row starts at index 9, which is column 9 on the top row, the
// top-right corner.
TEST_F(GridPickerTest, KeyboardMovesWithinTheGridEnterTakesEscCancels) {
    TdlgGetGridSize picker(10, 1);
    picker.show();
    QTest::keyClick(&picker, Qt::Key_Right);
    QTest::keyClick(&picker, Qt::Key_Up);
    // Right and Up both push against an edge, so the index stays 9.
    EXPECT_EQ(picker.currentCell(), 9) << "the edges hold";
    QTest::keyClick(&picker, Qt::Key_Down);
    QTest::keyClick(&picker, Qt::Key_Left);
    // Down then Left moves to column 8, row 1 (index 18), and Return reports 9 columns and 2 rows.
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.selection().columns, 9);
    EXPECT_EQ(picker.selection().rows, 2);

    TdlgGetGridSize cancelled(2, 2);
    cancelled.show();
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    EXPECT_FALSE(cancelled.selection().accepted);
}

TEST_F(GridPickerTest, OpenedNearTheRightEdgeIsShiftedLeftAndAnswersTheClick) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect shownAt;
    // Zero delay means the lambda runs only once the modal loop inside ShowGridSelection is
    // processing events.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<TdlgGetGridSize*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        shownAt = picker->frameGeometry();
        QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, centreOf(*picker, 1, 4));
    });
    const GridSelection picked = TdlgGetGridSize::ShowGridSelection(screen.right() - 20, 100, 3, 4);
    // Asked to open 20 pixels from the right edge, the picker is shifted left until its frame ends
    // exactly at the screen's right. The requested top of 100 is kept.
    EXPECT_EQ(shownAt.right(), screen.right());
    EXPECT_EQ(shownAt.top(), 100);
    EXPECT_TRUE(picked.accepted);
    EXPECT_EQ(picked.columns, 2);
    EXPECT_EQ(picked.rows, 5);
}

// The cursor starts well away from where the picker opens. The picker's nearness check then sees
// it far away, then over the picker, then far away again.
TEST_F(GridPickerTest, PointerLeavingThePickerCancelsIt) {
    QCursor::setPos(600, 600);
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        QWidget* picker = QApplication::activeModalWidget();
        ASSERT_NE(picker, nullptr);
        // Far away from the start (opened from the keyboard), then near, then away: the
        // check after that gives up.
        QTimer::singleShot(400, picker, [picker] { QCursor::setPos(picker->frameGeometry().center()); });
        QTimer::singleShot(800, picker, [] { QCursor::setPos(0, 0); });
        // This is a fallback that closes the picker after five seconds and records the failure.
        // All three timers use the picker as their context, so if the picker closes and is
        // destroyed first, they never fire and stillOpen stays false.
        QTimer::singleShot(5000, picker, [picker, &stillOpen] {
            stillOpen = true;
            picker->close();
        });
    });
    const GridSelection picked = TdlgGetGridSize::ShowGridSelection(250, 250, 2, 2);
    EXPECT_FALSE(stillOpen) << "the picker did not notice the pointer leave";
    EXPECT_FALSE(picked.accepted);
}

}  // namespace
}  // namespace orvia
