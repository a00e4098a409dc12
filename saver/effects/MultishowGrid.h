#pragma once

#include "saver/library/MediaKind.h"

#include <QRect>
#include <QSize>
#include <optional>

namespace orvia {

// The cells of the multishow grid over an area: `columns` × `rows` cells of one size,
// kSpacing pixels apart and from the area's edges, numbered row by row from the top left.
struct MultishowGeometry {
    static constexpr int kSpacing = 10;

    int columns = 1;
    int rows = 1;
    QSize cellSize;

    // `columns` and `rows` are at least 1 (the settings keep them within 1..10).
    static MultishowGeometry Of(const QSize& gridSize, int columns, int rows);

    int cellCount() const { return columns * rows; }
    QRect cellRect(int index) const;
    // The size a photo is decoded at for a cell: twice the cell, so the reduced decode
    // still covers the cell when it is drawn.
    QSize decodeSize() const { return cellSize * 2; }
};

// Which cell of the grid the next photo goes into. The first photos of a run fill the
// cells in reading order; once every cell holds one, each photo replaces the oldest.
// Files that are not pictures leave the grid as it is.
class MultishowGrid {
public:
    // The next step empties the grid and sizes it afresh (a run starts, or the grid moves
    // to another view).
    void markForRebuild() { rebuildNeeded_ = true; }
    bool rebuildNeeded() const { return rebuildNeeded_; }
    // Empties the grid and sizes its cells for `gridSize`; the next photo goes into cell 0.
    void rebuild(const QSize& gridSize, int columns, int rows);

    const MultishowGeometry& geometry() const { return geometry_; }
    // Cells that exist so far: a grid that is not yet full grows by one blank cell per photo.
    int cellCount() const { return cellCount_; }
    // The cell for a file of `kind`, or none when it is not a picture. A grid not yet full
    // first gains a blank cell at its end, which is then the cell.
    std::optional<int> cellFor(TMediaKind kind);
    // The photo reached the cell cellFor gave: the next one goes into the cell after it. A
    // photo that failed is not placed, so its cell keeps what it had.
    void photoPlaced() { ++nextCell_; }
    // The cell that received the latest photo, or the one a failing photo was meant for;
    // -1 before the first.
    int selectedCell() const { return selectedCell_; }

private:
    MultishowGeometry geometry_;
    bool rebuildNeeded_ = true;
    int cellCount_ = 0;
    int nextCell_ = 0;
    int selectedCell_ = -1;
};

}  // namespace orvia
