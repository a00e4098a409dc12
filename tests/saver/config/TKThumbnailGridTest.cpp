/*
 * Tests a thumbnail grid that is fed by a file display controller over a playlist table. Each test
 * writes JPEG pictures of known colours into a fresh folder and lists them in the table. It then
 * opens a grid with its own disk cache and waits until the grid's source stops reading. Finally it
 * compares decode counts, and colours sampled from the viewport, with each picture's fill colour.
 * Order matters: SetUp opens the table and hands it to the controller before any rows are listed,
 * and openGrid sets the size limit and cache folder before attaching the controller and switching
 * to thumbnails. A last test runs the configuration window over the sample pictures and saves
 * screenshots of three thumbnail views.
 */
#include "saver/config/TKThumbnailGrid.h"

#include "common/FileRoutines.h"
#include "common/VirtualKeys.h"
#include "saver/library/PlaylistTable.h"
#include "saver/library/TKFileDisplayController.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/saver/library/PlaylistTableFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace orvia {
namespace {

// Hue steps of 37 degrees wrap at 360, so neighbours differ clearly; for example i=3 gives hue 111
// and i=10 gives hue 10. Full saturation and value 230 keep every colour vivid and far from white.
QColor colourOf(int i) {
    return QColor::fromHsv((i * 37) % 360, 255, 230);
}

// A tolerance below 30 on each channel absorbs the small shifts from JPEG compression at quality
// 95 and from scaling into a thumbnail.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 &&
           std::abs(a.blue() - b.blue()) < 30;
}

void writePicture(const QString& path, QColor colour, QSize size = {64, 48}) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // A failed ASSERT here returns only from this helper, so the calling test goes on running.
    ASSERT_TRUE(picture.save(path, "JPG", 95)) << path.toStdString();
}

// A file list over generated pictures, shown in the "Thumbnails" view of a grid with a
// disk cache of its own.
class ThumbnailGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        pictures = test::freshFolder("grid-pictures");
        cacheFolder = test::freshFolder("grid-cache");
        table.open();
        controller.setTable(&table);
    }

    // The index is zero-padded to four digits, so i=7 gives "p0007.jpg".
    QString picturePath(int i) const { return QStringLiteral("%1/p%2.jpg").arg(pictures).arg(i, 4, 10, QChar(u'0')); }

    void makePictures(int count, QSize size = {64, 48}) {
        for (int i = 0; i < count; ++i) {
            writePicture(picturePath(i), colourOf(i), size);
        }
    }

    void listPictures(int count, const QString& folder) {
        // The date and size are read from the real file, which lets a rewritten file look
        // different from its cached thumbnail. The folder argument only sets the row's path, so
        // the same names can be listed from another folder.
        controller.ReplaceRows(false, [&] {
            table.clear();
            for (int i = 0; i < count; ++i) {
                PlaylistRow row = test::playlistRow(folder, QFileInfo(picturePath(i)).fileName());
                row.FileDate = FileDateTime(row.Path + "/" + row.Filename);
                row.FileSize = QFileInfo(row.Path + "/" + row.Filename).size();
                table.append(row);
            }
        });
    }

    std::unique_ptr<TKThumbnailGrid> openGrid(QSize size = {600, 400}, qint64 maxFileSize = 0) {
        auto grid = std::make_unique<TKThumbnailGrid>();
        // Zero is the default; the size-limit test passes 10 bytes. The cache folder is set before
        // attaching so that the very first reads already use it.
        grid->MaxFileSize = maxFileSize;
        grid->Source().diskCache().SetDirectory(cacheFolder);
        grid->resize(size);
        grid->AttachFileControl(&controller);
        controller.SetFileDisplayMode(TKFileDisplayController::dmThumbnails);
        grid->show();
        return grid;
    }

    static bool settle(TKThumbnailGrid& grid) {
        // Pending events are processed first so reads queued by show or scroll have started before
        // waiting for them to end; the wait result goes back to the caller's ASSERT.
        QApplication::processEvents();
        return test::WaitUntil([&] { return !grid.Source().IsReading(); });
    }

    // The middle of a cell's picture in the viewport.
    static QPoint pictureMiddle(TKThumbnailGrid& grid, int cell) {
        const QRect rect = grid.CellRect(cell);
        const ThumbnailLook& look = grid.Look();
        // The point lies below the cell's spacing, its padding and 2 further pixels, at half the
        // thumbnail height.
        return QPoint(rect.center().x(),
                      rect.top() + look.CellSpacing + look.CellPadding + 2 + look.ThumbnailHeight / 2);
    }

    // The colour there, as the grid shows it now.
    static QColor shownColour(TKThumbnailGrid& grid, int cell) {
        // The viewport is grabbed anew on every call, so the colour reflects whatever has been
        // painted up to now.
        return grid.viewport()->grab().toImage().pixelColor(pictureMiddle(grid, cell));
    }

    QList<int> visibleCells(const TKThumbnailGrid& grid) const {
        QList<int> cells;
        for (int cell = 0; cell < grid.FileCount(); ++cell) {
            if (grid.IsCellVisible(cell)) {
                cells << cell;
            }
        }
        return cells;
    }

    QString pictures;
    QString cacheFolder;
    PlaylistTable table;
    TKFileDisplayController controller;
};

TEST_F(ThumbnailGridTest, AThousandPicturesShowTheVisibleCellsFirstAndTheRestOnScrolling) {
    makePictures(1000);
    listPictures(1000, pictures);
    auto grid = openGrid();
    ASSERT_TRUE(settle(*grid));
    const QList<int> firstScreen = visibleCells(*grid);
    ASSERT_FALSE(firstScreen.isEmpty());
    // Each visible cell is decoded once, and none of the other 1000 minus visible cells is read.
    EXPECT_EQ(grid->Source().DecodeCount(), firstScreen.size()) << "only the cells in view were read";
    for (int cell : firstScreen) {
        // Cells in a partly cut-off row may have their picture middle outside the viewport, so
        // those are skipped.
        if (grid->viewport()->rect().contains(pictureMiddle(*grid, cell))) {
            EXPECT_TRUE(near(shownColour(*grid, cell), colourOf(cell))) << "cell " << cell;
        }
    }

    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    ASSERT_TRUE(settle(*grid));
    const QList<int> lastScreen = visibleCells(*grid);
    EXPECT_TRUE(lastScreen.contains(999));
    // The count adds up exactly because the last screen shares no cells with the first one in a
    // list of 1000.
    EXPECT_EQ(grid->Source().DecodeCount(), firstScreen.size() + lastScreen.size());
    EXPECT_TRUE(near(shownColour(*grid, 999), colourOf(999)));
}

TEST_F(ThumbnailGridTest, FocusAndSelectionMoveBothWaysBetweenGridAndFileList) {
    makePictures(60);
    listPictures(60, pictures);
    auto grid = openGrid();
    const int columns = grid->ColumnCount();
    ASSERT_GT(columns, 1);

    ASSERT_TRUE(controller.FocusKey(table.rowCount()));  // the last file
    // Focus set in the controller makes the grid scroll that cell into view.
    EXPECT_TRUE(grid->IsCellVisible(59)) << "the grid scrolls to the list's focus";

    // Scrolling back to the top puts cells 2, 4 and 6 on screen for the clicks.
    grid->verticalScrollBar()->setValue(0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2).center());
    EXPECT_EQ(controller.FocusedKey(), controller.RowKey(2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->CellRect(4).center());
    EXPECT_EQ(controller.SelectedKeys(), (QList<int>{controller.RowKey(2), controller.RowKey(4)}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(6).center());
    // The Ctrl-click made cell 4 the anchor, so Shift on 6 selects cells 4, 5 and 6 and drops cell
    // 2.
    EXPECT_EQ(controller.SelectedCount(), 3) << "from the anchor, cell 4, to cell 6";
    EXPECT_EQ(grid->KeyAtPoint(grid->CellRect(6).center()), controller.RowKey(6));

    QTest::keyClick(grid.get(), Qt::Key_Right);
    EXPECT_EQ(controller.FocusedKey(), controller.RowKey(7));
    QTest::keyClick(grid.get(), Qt::Key_Down);
    // Down moves by one row, that is by the column count, from cell 7. A plain arrow key leaves
    // only the focused cell selected.
    EXPECT_EQ(controller.FocusedKey(), controller.RowKey(7 + columns));
    EXPECT_EQ(controller.SelectedCount(), 1);
    QTest::keyClick(grid.get(), Qt::Key_End);
    EXPECT_EQ(controller.FocusedKey(), controller.RowKey(59));
}

TEST_F(ThumbnailGridTest, CancellingAListingInMidReadLeavesNoStaleCell) {
    // Large 2400x1800 pictures slow decoding, so the second listing arrives while reads are still
    // running.
    makePictures(12, QSize(2400, 1800));
    const QString others = test::freshFolder("grid-others");
    for (int i = 0; i < 12; ++i) {
        // These colours are offset by 5, so a stale cell would show colourOf(cell) where
        // colourOf(cell + 5) is expected.
        writePicture(QStringLiteral("%1/%2").arg(others, QFileInfo(picturePath(i)).fileName()), colourOf(i + 5));
    }
    listPictures(12, pictures);
    auto grid = openGrid();
    ASSERT_TRUE(test::WaitUntil([&] { return grid->Source().DecodeCount() > 0; }));
    listPictures(12, others);  // the same names in another folder, mid-read
    ASSERT_TRUE(settle(*grid));
    for (int cell : visibleCells(*grid)) {
        if (grid->viewport()->rect().contains(pictureMiddle(*grid, cell))) {
            EXPECT_TRUE(near(shownColour(*grid, cell), colourOf(cell + 5))) << "cell " << cell;
        }
    }
}

TEST_F(ThumbnailGridTest, ACorruptPictureBecomesAnIconCellAndTheOthersAreShown) {
    makePictures(3);
    // The 16-byte content, which is the whole literal, stands for a file that cannot be decoded.
    test::writeFile(picturePath(1), QByteArray("\xFF\xD8\xFF\xE0 a torn JPEG", 16));
    listPictures(3, pictures);
    auto grid = openGrid();
    ASSERT_TRUE(settle(*grid));
    EXPECT_TRUE(near(shownColour(*grid, 0), colourOf(0)));
    EXPECT_TRUE(near(shownColour(*grid, 2), colourOf(2)));
    EXPECT_FALSE(near(shownColour(*grid, 1), colourOf(1)));
    // The message explains the count of four: three reads in the background, and the torn file
    // read once more directly.
    EXPECT_EQ(grid->Source().DecodeCount(), 4) << "three in the background, the torn one once more directly";
}

TEST_F(ThumbnailGridTest, ASecondRunDecodesNothingButAChangedFileGetsANewThumbnail) {
    makePictures(12);
    listPictures(12, pictures);
    {
        auto first = openGrid();
        ASSERT_TRUE(settle(*first));
        ASSERT_EQ(first->Source().DecodeCount(), 12);
    }
    {
        auto second = openGrid();
        ASSERT_TRUE(settle(*second));
        EXPECT_EQ(second->Source().DecodeCount(), 0) << "all from the disk cache";
        for (int cell = 0; cell < 12; ++cell) {
            EXPECT_TRUE(near(shownColour(*second, cell), colourOf(cell))) << "cell " << cell;
        }
    }
    writePicture(picturePath(3), Qt::black);
    QFile changed(picturePath(3));
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // The modification time is pushed 60 seconds ahead, so the date differs even when the rewrite
    // falls within the same second.
    ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    changed.close();
    // Relisting picks up the new date and size, and only cell 3 is decoded again.
    listPictures(12, pictures);
    auto third = openGrid();
    ASSERT_TRUE(settle(*third));
    EXPECT_EQ(third->Source().DecodeCount(), 1);
    EXPECT_TRUE(near(shownColour(*third, 3), Qt::black));
}

TEST_F(ThumbnailGridTest, ColumnsFollowTheWidthAndRowsTheFilesAndLargeFilesShowIcons) {
    makePictures(7);
    listPictures(7, pictures);
    auto grid = openGrid();
    const QSize cell = grid->CellSize();
    const QSize frame = grid->size() - grid->viewport()->size();
    // The viewport is 3 cells wide and 2 high, plus 2 pixels. 7 files in 3 columns make 3 rows, so
    // one row is left to scroll.
    grid->resize(frame + QSize(3 * cell.width() + 2, 2 * cell.height() + 2));
    EXPECT_EQ(grid->ColumnCount(), 3);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 1) << "7 files in 3 columns make 3 rows, 2 of them in view";
    grid->resize(frame + QSize(cell.width() / 2, 2 * cell.height()));
    EXPECT_EQ(grid->ColumnCount(), 1) << "a window narrower than a cell still shows one column";

    // Any saved JPEG is larger than 10 bytes, so every file is over the limit.
    auto limited = openGrid({600, 400}, 10);
    ASSERT_TRUE(settle(*limited));
    EXPECT_EQ(limited->Source().DecodeCount(), 0) << "files above the size limit show their icon";
    EXPECT_FALSE(near(shownColour(*limited, 0), colourOf(0)));
}

// The "Thumbnails" view of the sample pictures in the configuration window, as a first
// run after installing shows them.
TEST(ThumbnailViewScreenshotTest, TheSamplePicturesInTheThumbnailsView) {
    const QString samples = QStringLiteral(ORVIA_PROGRAM_DIR "/Samples");
    if (!QFileInfo::exists(samples + "/Alpine Lake.jpg")) {
        // The test is skipped rather than failed when the sample pictures are absent.
        GTEST_SKIP() << "the sample pictures were not drawn into " << samples.toStdString();
    }
    test::FreshConfigurationStart();
    // The settings are written before the run so the window opens on the samples folder in the
    // stored display mode.
    WriteRegString(kSettingsKey, "LastDir", samples);
    WriteRegString(kSettingsKey, "FileDisplayMode", "3");
    test::ConfigurationRun run;
    run.window.show();
    run.window.resize(1280, 800);
    // Tab 1 holds the grid; the next lines check that it was found and is visible.
    run.window.findChild<QTabWidget*>("pgcMain")->setCurrentIndex(1);
    auto* grid = run.window.findChild<TKThumbnailGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    QApplication::processEvents();
    ASSERT_TRUE(test::WaitUntil([&] { return !grid->Source().IsReading(); }));
    EXPECT_GT(grid->FileCount(), 0);
    const QString folder = QStringLiteral(ORVIA_SOURCE_DIR "/tests/saver/config/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(run.window.grab().toImage().save(folder + "/thumbnails.png"));
    // The two other thumbnail views, for a look at them.
    const std::pair<int, const char*> views[] = {{TKFileDisplayController::dmSmallThumbs, "small-thumbs.png"},
                                                 {TKFileDisplayController::dmLargeThumbnails, "large-thumbnails.png"}};
    for (const auto& [mode, name] : views) {
        // The mode is changed through the run's grid control, and the test waits for the new reads
        // before each screenshot.
        run.source().GridControl().SetFileDisplayMode(mode);
        QApplication::processEvents();
        ASSERT_TRUE(test::WaitUntil([&] { return !grid->Source().IsReading(); }));
        EXPECT_TRUE(run.window.grab().toImage().save(folder + "/" + name)) << name;
    }
}

}  // namespace
}  // namespace orvia
