#include "saver/effects/MultishowGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvia {
namespace {

// The cells the files of one run go into, -1 for a file that leaves the grid alone.
std::vector<int> CellsOfRun(MultishowGrid& grid, const std::vector<TMediaKind>& kinds) {
    std::vector<int> cells;
    for (TMediaKind kind : kinds) {
        const std::optional<int> cell = grid.cellFor(kind);
        if (cell) {
            grid.photoPlaced();
        }
        cells.push_back(cell.value_or(-1));
    }
    return cells;
}

TEST(MultishowGeometry, CellsAreTenPixelsApartAndFromTheEdges) {
    const MultishowGeometry grid = MultishowGeometry::Of(QSize(1280, 1024), 4, 3);
    EXPECT_EQ(grid.cellCount(), 12);
    EXPECT_EQ(grid.cellSize, QSize((1280 - 50) / 4, (1024 - 40) / 3));
    EXPECT_EQ(grid.cellRect(0), QRect(10, 10, 307, 328));
    EXPECT_EQ(grid.cellRect(1).left(), 10 + 307 + 10) << "the next cell of a row";
    EXPECT_EQ(grid.cellRect(4).topLeft(), QPoint(10, 10 + 328 + 10)) << "the first cell of the second row";
    EXPECT_LE(grid.cellRect(11).right() + 1 + 10, 1280) << "the last column keeps its margin";
    EXPECT_LE(grid.cellRect(11).bottom() + 1 + 10, 1024) << "the last row keeps its margin";
    EXPECT_EQ(grid.decodeSize(), QSize(614, 656)) << "photos are decoded at twice the cell";

    EXPECT_EQ(MultishowGeometry::Of(QSize(1280, 1024), 1, 1).cellRect(0), QRect(10, 10, 1260, 1004));
    EXPECT_EQ(MultishowGeometry::Of(QSize(15, 15), 10, 10).cellSize, QSize(0, 0))
        << "a view too small for the spacing gives empty cells, not negative ones";
}

TEST(MultishowGrid, PhotosFillTheCellsInReadingOrderThenReplaceTheOldest) {
    MultishowGrid grid;
    EXPECT_TRUE(grid.rebuildNeeded()) << "a new grid is built by its first step";
    grid.rebuild(QSize(1280, 1024), 4, 3);
    EXPECT_FALSE(grid.rebuildNeeded());
    EXPECT_EQ(grid.cellCount(), 0);
    EXPECT_EQ(grid.selectedCell(), -1);
    const std::vector<TMediaKind> photos(14, mkImage);
    EXPECT_EQ(CellsOfRun(grid, photos), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
    EXPECT_EQ(grid.cellCount(), 12);
    EXPECT_EQ(grid.selectedCell(), 1) << "the highlight sits on the latest photo's cell";
}

TEST(MultishowGrid, ASingleCellTakesEveryPhoto) {
    MultishowGrid grid;
    grid.rebuild(QSize(640, 480), 1, 1);
    EXPECT_EQ(CellsOfRun(grid, {mkImage, mkImage, mkImage}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(grid.cellCount(), 1);
}

TEST(MultishowGrid, FilesThatAreNotPicturesLeaveTheGridAlone) {
    MultishowGrid grid;
    grid.rebuild(QSize(640, 480), 2, 1);
    EXPECT_EQ(CellsOfRun(grid, {mkImage, mkVideo, mkSound, mkText, mkCommonWindows, mkUnknown, mkImage, mkImage}),
              (std::vector<int>{0, -1, -1, -1, -1, -1, 1, 0}));
    grid.rebuild(QSize(640, 480), 2, 1);
    EXPECT_EQ(CellsOfRun(grid, {mkVideo}), (std::vector<int>{-1}));
    EXPECT_EQ(grid.cellCount(), 0) << "a video gains the grid no blank cell";
    EXPECT_EQ(grid.selectedCell(), -1) << "nor moves the highlight";
}

// A photo that cannot be read keeps its cell's old picture (or leaves the new cell blank):
// the next photo goes where the failed one was meant to go once the grid is full, and into
// a further new cell while it is still filling.
TEST(MultishowGrid, APhotoThatFailsIsNotCounted) {
    MultishowGrid grid;
    grid.rebuild(QSize(640, 480), 3, 1);
    EXPECT_EQ(grid.cellFor(mkImage), 0);
    grid.photoPlaced();
    EXPECT_EQ(grid.cellFor(mkImage), 1) << "this one fails";
    EXPECT_EQ(grid.cellFor(mkImage), 2) << "a filling grid appends the next cell; cell 1 stays blank";
    grid.photoPlaced();
    EXPECT_EQ(grid.cellFor(mkImage), 0) << "full: the oldest cell";
    EXPECT_EQ(grid.cellFor(mkImage), 0) << "the photo after a failure takes the same cell";
    grid.photoPlaced();
    EXPECT_EQ(grid.cellFor(mkImage), 1);
}

// Between runs the user may change the grid size: the next run starts empty with the new size.
TEST(MultishowGrid, ARebuildStartsAnEmptyGridOfTheNewSize) {
    MultishowGrid grid;
    grid.rebuild(QSize(1280, 1024), 4, 3);
    CellsOfRun(grid, std::vector<TMediaKind>(5, mkImage));
    grid.markForRebuild();
    EXPECT_TRUE(grid.rebuildNeeded());
    grid.rebuild(QSize(1280, 1024), 2, 2);
    EXPECT_EQ(grid.cellCount(), 0);
    EXPECT_EQ(grid.geometry().cellCount(), 4);
    EXPECT_EQ(CellsOfRun(grid, std::vector<TMediaKind>(5, mkImage)), (std::vector<int>{0, 1, 2, 3, 0}));
}

}  // namespace
}  // namespace orvia
