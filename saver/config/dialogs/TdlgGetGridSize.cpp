/*
 * Implements the grid-size picker popup. The current cell packs column and row into one index,
 * column + kCells * row, so a preset of 3 columns and 2 rows becomes 2 + 10 * 1 = 12. Mouse moves
 * and arrow keys both go through setCurrent, which repaints only when the cell changes. A release
 * over a cell, or Enter or Space, accepts, and selection() unpacks the index into 1-based counts,
 * but only after acceptance. A timer started on show polls the pointer and rejects the popup once
 * the pointer has come near and then left.
 */
#include "saver/config/dialogs/TdlgGetGridSize.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace orvia {

namespace {

constexpr int kAreaSide = 150;
constexpr int kBottomRoom = 40;
constexpr int kPointerCheckMs = 180;
const QColor kMarkedCell(0, 0, 255);

}  // namespace

// Works in screen-local coordinates. Negative requests are raised to 0 first, then the bottom and
// right limits pull the point back. Example: on a 1920 x 1080 screen, a 150 x 150 picker asked for
// at (1850, 1000) has 1000 + 150 > 1040, so y becomes 890; then 1850 + 150 > 1920, so x becomes
// 1770.
QPoint GridPickerPlace(QPoint requested, QSize picker, QSize screen) {
    QPoint place(std::max(0, requested.x()), std::max(0, requested.y()));
    if (place.y() + picker.height() > screen.height() - kBottomRoom) {
        place.setY(screen.height() - picker.height() - kBottomRoom);
    }
    if (place.x() + picker.width() > screen.width()) {
        place.setX(screen.width() - picker.width());
    }
    return place;
}

bool PointerNearPicker(const QRect& picker, QPoint pointer) {
    return picker.adjusted(-10, -20, 10, 10).contains(pointer);
}

TdlgGetGridSize::TdlgGetGridSize(int columns, int rows, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("dlgGetGridSize"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Presets out of range are clamped to 1..10 each way, so 0 columns counts as 1 and 15 rows as
    // 10.
    current_ = std::clamp(columns - 1, 0, kCells - 1) + kCells * std::clamp(rows - 1, 0, kCells - 1);
    // A square area whose side is divisible by the number of cells, so the cells are equal.
    const int side = kAreaSide - kAreaSide % kCells;
    setFixedSize(side, side);
    pointerCheck_ = new QTimer(this);
    pointerCheck_->setInterval(kPointerCheckMs);
    connect(pointerCheck_, &QTimer::timeout, this, &TdlgGetGridSize::checkPointer);
}

GridSelection TdlgGetGridSize::ShowGridSelection(int x, int y, int rows, int columns) {
    // The constructor takes columns before rows, the reverse of this method's parameters. The
    // picker lives on the stack, so selection() must be read after exec() returns and before it is
    // destroyed.
    TdlgGetGridSize picker(columns, rows);
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect bounds = screen->geometry();
    // Shifts the point into the screen's own coordinates for GridPickerPlace, then adds the screen
    // origin back so multi-screen layouts place it correctly.
    picker.move(bounds.topLeft() + GridPickerPlace(QPoint(x, y) - bounds.topLeft(), picker.size(), bounds.size()));
    picker.exec();
    return picker.selection();
}

GridSelection TdlgGetGridSize::selection() const {
    if (result() != QDialog::Accepted) {
        return {};
    }
    // Example: current_ 23 gives 23 % 10 + 1 = 4 columns and 23 / 10 + 1 = 3 rows.
    return {.accepted = true, .columns = current_ % kCells + 1, .rows = current_ / kCells + 1};
}

bool TdlgGetGridSize::cellMarked(int column, int row) const {
    return column <= current_ % kCells && row <= current_ / kCells;
}

int TdlgGetGridSize::cellAt(QPoint point) const {
    const QRect area = cellArea();
    if (!area.contains(point)) {
        return -1;
    }
    // The min keeps a point in leftover pixels, when the side is not a multiple of kCells, inside
    // the last cell. For instance, x 149 / 15 = 9.
    const int column = std::min(point.x() / (area.width() / kCells), kCells - 1);
    const int row = std::min(point.y() / (area.height() / kCells), kCells - 1);
    return column + kCells * row;
}

void TdlgGetGridSize::setCurrent(int cell) {
    // The -1 that cellAt returns outside the area is ignored, so the last cell stays marked when
    // the mouse leaves.
    if (cell >= 0 && cell != current_) {
        current_ = cell;
        update();
    }
}

void TdlgGetGridSize::moveCurrent(int columns, int rows) {
    // Moves stop at the grid edges rather than wrapping.
    const int column = std::clamp(current_ % kCells + columns, 0, kCells - 1);
    const int row = std::clamp(current_ / kCells + rows, 0, kCells - 1);
    setCurrent(column + kCells * row);
}

void TdlgGetGridSize::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = cellArea();
    const int cellWidth = area.width() / kCells;
    const int cellHeight = area.height() / kCells;
    painter.setPen(palette().color(QPalette::Mid));
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            // The width and height are one less than the cell step, so adjacent outlines do not
            // overlap.
            const QRect cell(column * cellWidth, row * cellHeight, cellWidth - 1, cellHeight - 1);
            painter.setBrush(cellMarked(column, row) ? kMarkedCell : QColor(Qt::white));
            painter.drawRect(cell);
        }
    }
}

void TdlgGetGridSize::mouseMoveEvent(QMouseEvent* event) {
    setCurrent(cellAt(event->position().toPoint()));
}

void TdlgGetGridSize::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the area neither accepts nor closes; the pointer timer handles leaving.
    const int cell = cellAt(event->position().toPoint());
    if (cell >= 0) {
        setCurrent(cell);
        accept();
    }
}

void TdlgGetGridSize::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: moveCurrent(-1, 0); break;
    case Qt::Key_Right: moveCurrent(1, 0); break;
    case Qt::Key_Up: moveCurrent(0, -1); break;
    case Qt::Key_Down: moveCurrent(0, 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: accept(); break;
    // Other keys, including Esc, go to QDialog, which rejects on Esc.
    default: QDialog::keyPressEvent(event);
    }
}

void TdlgGetGridSize::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is taken so that arrow keys reach keyPressEvent even though the popup opened under a
    // button press.
    setFocus();
    pointerCheck_->start();
}

void TdlgGetGridSize::checkPointer() {
    // A picker opened from the keyboard may start far from the pointer; it is given up
    // only once the pointer has come near and then leaves.
    const bool near = PointerNearPicker(frameGeometry(), QCursor::pos());
    // pointerCame_ is never reset, so after the first approach any later poll outside the margin
    // cancels.
    if (near) {
        pointerCame_ = true;
    } else if (pointerCame_) {
        reject();
    }
}

}  // namespace orvia
