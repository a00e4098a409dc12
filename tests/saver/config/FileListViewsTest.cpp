#include "saver/config/FileListViews.h"

#include "saver/library/PlaylistTable.h"
#include "saver/library/TKFileDisplayController.h"
#include "tests/saver/library/PlaylistTableFixtures.h"

#include <gtest/gtest.h>
#include <QTableView>

namespace orvia {
namespace {

class FileListViewsTest : public ::testing::Test {
protected:
    FileListViewsTest() {
        table.open();
        for (int i = 1; i <= 200; ++i) {
            table.append(test::playlistRow("/photos", QStringLiteral("f%1.jpg").arg(i, 3, 10, QChar(u'0'))));
        }
        controller.setTable(&table);
        controller.SetFileDisplayMode(TKFileDisplayController::dmFullDetails);
        views.setAttachedGrid(&fileGrid);
        views.setAttachedThumbnailGrid(&thumbnails);
        fileGrid.resize(400, 300);
        fileGrid.show();
    }

    bool rowVisible(int row) {
        return fileGrid.viewport()->rect().intersects(fileGrid.visualRect(controller.model().index(row, 0)));
    }

    PlaylistTable table;
    TKFileDisplayController controller;
    FileListViews views{controller};
    QTableView fileGrid;
    QWidget thumbnails;
};

TEST_F(FileListViewsTest, TheViewsShowTheModelAndTakeTurnsByDisplayMode) {
    controller.FocusKey(3);
    EXPECT_EQ(fileGrid.currentIndex().row(), 2) << "the grid shares the controller's focus";
    EXPECT_EQ(views.KeyAtPoint(fileGrid.visualRect(controller.model().index(4, 0)).center()), 5);
    EXPECT_EQ(views.ActiveView(), &fileGrid);

    controller.SetFileDisplayMode(TKFileDisplayController::dmLargeThumbnails);
    EXPECT_TRUE(fileGrid.isHidden());
    EXPECT_FALSE(thumbnails.isHidden());
    EXPECT_EQ(views.ActiveView(), &thumbnails);
    EXPECT_EQ(views.KeyAtPoint(QPoint(1, 1)), -1);

    controller.SetFileDisplayMode(TKFileDisplayController::dmFullDetails);
    EXPECT_FALSE(fileGrid.isHidden());
    EXPECT_TRUE(thumbnails.isHidden());
}

TEST_F(FileListViewsTest, TheFocusedRowIsScrolledIntoView) {
    ASSERT_FALSE(rowVisible(179));
    controller.FocusKey(180);
    EXPECT_TRUE(rowVisible(179));
    controller.FirstRow();
    EXPECT_TRUE(rowVisible(0));
}

}  // namespace
}  // namespace orvia
