/*
 * Lays out the grid's cells and hands them out in order. rebuild resets the counters, cellFor
 * grows the grid until it is full and then wraps, and photoPlaced moves past a filled cell.
 */
#include "saver/effects/MultishowGrid.h"

#include <algorithm>

namespace orvia {

MultishowGeometry MultishowGeometry::Of(const QSize& gridSize, int columns, int rows) {
    MultishowGeometry geometry;
    geometry.columns = columns;
    geometry.rows = rows;
    // For a width of 1000 and 3 columns, (1000 - 40) / 3 gives 320 px per cell; an area too small
    // gives 0, not a negative size.
    geometry.cellSize = QSize(std::max(0, (gridSize.width() - kSpacing * (columns + 1)) / columns),
                              std::max(0, (gridSize.height() - kSpacing * (rows + 1)) / rows));
    return geometry;
}

QRect MultishowGeometry::cellRect(int index) const {
    const int column = index % columns;
    const int row = index / columns;
    return QRect(
        QPoint(kSpacing + column * (cellSize.width() + kSpacing), kSpacing + row * (cellSize.height() + kSpacing)),
        cellSize);
}

void MultishowGrid::rebuild(const QSize& gridSize, int columns, int rows) {
    geometry_ = MultishowGeometry::Of(gridSize, columns, rows);
    rebuildNeeded_ = false;
    cellCount_ = 0;
    nextCell_ = 0;
    selectedCell_ = -1;
}

std::optional<int> MultishowGrid::cellFor(TMediaKind kind) {
    if (kind != mkImage) {
        return std::nullopt;
    }
    if (cellCount_ < geometry_.cellCount()) {
        nextCell_ = cellCount_++;
    }
    // Once the grid is full, photoPlaced keeps advancing nextCell_, and here it wraps to 0, so the
    // oldest photo is replaced.
    if (nextCell_ >= geometry_.cellCount()) {
        nextCell_ = 0;
    }
    selectedCell_ = nextCell_;
    return nextCell_;
}

}  // namespace orvia
