#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class QTimer;

namespace orvia {

// What the grid-size picker answered; columns and rows count from 1.
struct GridSelection {
    bool accepted = false;
    int columns = 0;
    int rows = 0;
};

// Where a picker of `picker` size asked for at `requested` opens on a screen of
// `screen` size: never above or left of the screen, its bottom 40 pixels clear of the
// screen's bottom (the task bar's room) and its right edge on the screen.
QPoint GridPickerPlace(QPoint requested, QSize picker, QSize screen);
// The picker gives up once the pointer leaves its rectangle enlarged by 20 pixels at the
// top and 10 on the other sides.
bool PointerNearPicker(const QRect& picker, QPoint pointer);

// The borderless 10 x 10 grid that picks a number of columns and rows: the cells up to
// the one under the mouse are blue, a click takes them, and moving the pointer away
// cancels. The arrow keys move the current cell, Enter takes it and Esc cancels.
class TdlgGetGridSize : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCells = 10;

    TdlgGetGridSize(int columns, int rows, QWidget* parent = nullptr);

    // Opens the picker modally with its top-left corner at the screen point (x, y),
    // preset to the given grid; not accepted when the user cancelled.
    static GridSelection ShowGridSelection(int x, int y, int rows, int columns);

    int currentCell() const { return current_; }
    // Whether cell (column, row), 0-based, is drawn blue.
    bool cellMarked(int column, int row) const;
    // The cell area; a cell is a tenth of it each way.
    QRect cellArea() const { return rect(); }
    GridSelection selection() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The cell under `point`, or -1 outside the area.
    int cellAt(QPoint point) const;
    void setCurrent(int cell);
    void moveCurrent(int columns, int rows);
    void checkPointer();

    int current_ = 0;
    QTimer* pointerCheck_ = nullptr;
    bool pointerCame_ = false;
};

}  // namespace orvia
