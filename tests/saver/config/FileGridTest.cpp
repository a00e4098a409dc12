// The file grid of the configuration window: its columns, sorting by the headers, the
// header menu and column chooser, and its layout kept under the Grid sub-key.
#include "saver/config/FileGridDetails.h"
#include "saver/config/FileGridFooter.h"
#include "saver/config/FileGridHeaderMenu.h"
#include "saver/config/FileGridLayout.h"
#include "saver/config/FileGroupHeadings.h"
#include "saver/config/FileGroupPanel.h"
#include "saver/config/FileListViews.h"
#include "saver/config/TfrmMain.h"

#include "common/CacheKey.h"
#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/library/MediaKind.h"
#include "saver/library/PlaylistTable.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/FileSource.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/settings/SettingsTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace orvia {
namespace {

PlaylistRow fileRow(const QString& folder, const QString& name, qint64 size = 0, TDateTime date = 0) {
    PlaylistRow row;
    row.Path = folder;
    row.Filename = name;
    row.Extension = FileExtension::of(name);
    row.FileSize = size;
    row.FileDate = date;
    row.ZMTFileType = MediaKindToCode(mkImage);
    return row;
}

void clickHeader(QTableView& grid, int column) {
    QHeaderView& header = *grid.horizontalHeader();
    const int middle = header.sectionViewportPosition(column) + header.sectionSize(column) / 2;
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(middle, header.height() / 2));
}

QAction* actionNamed(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// A shown grid over a table, as the configuration window builds it.
class FileGridTest : public ::testing::Test {
protected:
    FileGridTest() {
        table.open();
        controller.setTable(&table);
        controller.SetFileDisplayMode(TKFileDisplayController::dmFullDetails);
        views.setAttachedGrid(&grid);
        grid.resize(900, 300);
        grid.show();
    }

    QStringList shownNames() {
        QStringList names;
        for (int row = 0; row < controller.model().rowCount(); ++row) {
            names << controller.model().index(row, PlaylistModel::colFilename).data().toString();
        }
        return names;
    }
    QHeaderView& header() { return *grid.horizontalHeader(); }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    PlaylistTable table;
    TKFileDisplayController controller;
    FileListViews views{controller};
    QTableView grid;
};

TEST_F(FileGridTest, ShowsTheDesignedColumnsAndLooks) {
    table.append(fileRow("/photos", "b.jpg", 1536, 45000.5));
    table.append(fileRow("/photos", "gone.jpg", -9, 0));
    PlaylistModel& model = controller.model();

    QStringList shown;
    for (int visual = 0; visual < header().count(); ++visual) {
        const int column = header().logicalIndex(visual);
        if (!header().isSectionHidden(column)) {
            shown << PlaylistModel::columnName(column);
        }
    }
    EXPECT_EQ(shown, QStringList({"FileGridIcon", "FileGridFilename", "FileGridSize", "FileGridFileType",
                                  "FileGridDate", "FileGridDimensions"}));
    EXPECT_EQ(header().sectionSize(PlaylistModel::colIcon), 20);
    EXPECT_EQ(header().sectionResizeMode(PlaylistModel::colIcon), QHeaderView::Fixed);
    EXPECT_EQ(header().sectionSize(PlaylistModel::colDimensions), 75);
    EXPECT_EQ(model.headerData(PlaylistModel::colFileType, Qt::Horizontal).toString(), "Windows Type");
    EXPECT_TRUE(model.headerData(PlaylistModel::colIcon, Qt::Horizontal).toString().isEmpty());
    EXPECT_FALSE(grid.showGrid());
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ExtendedSelection);

    EXPECT_EQ(model.index(0, PlaylistModel::colFileSize).data().toString(), "2 KB");
    EXPECT_EQ(model.index(0, PlaylistModel::colZMTFileType).data().toString(), "Image file");
    EXPECT_FALSE(model.index(0, PlaylistModel::colFileDate).data().toString().isEmpty());
    EXPECT_TRUE(model.index(1, PlaylistModel::colFileSize).data().toString().isEmpty()) << "a missing file";
    EXPECT_TRUE(model.index(1, PlaylistModel::colFileDate).data().toString().isEmpty());
    for (int column : {PlaylistModel::colPath, PlaylistModel::colZMTFileType, PlaylistModel::colFileType}) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, PlaylistModel::FooterRole).toString(), "(2 Files)");
    }
    EXPECT_TRUE(
        model.headerData(PlaylistModel::colFilename, Qt::Horizontal, PlaylistModel::FooterRole).toString().isEmpty());

    model.setHideExtensions(true);
    EXPECT_EQ(model.index(0, PlaylistModel::colFilename).data().toString(), "b") << "the thumbnails hide extensions";
}

TEST_F(FileGridTest, TheFooterCountsTheFilesUnderTheFolderKindAndTypeColumns) {
    FileGridFooter footer(grid);
    table.append(fileRow("/photos", "a.jpg"));
    EXPECT_EQ(footer.textUnder(PlaylistModel::colFileType), "(1 Files)");
    table.append(fileRow("/photos", "b.jpg"));
    EXPECT_EQ(footer.textUnder(PlaylistModel::colFileType), "(2 Files)");
    EXPECT_EQ(footer.textUnder(PlaylistModel::colPath), "") << "the folder column is hidden";
    header().showSection(PlaylistModel::colPath);
    EXPECT_EQ(footer.textUnder(PlaylistModel::colPath), "(2 Files)");
    EXPECT_EQ(footer.textUnder(PlaylistModel::colFilename), "");
}

// The Files tab makes the footer before its grid has a model, and the view hands the
// model to its header before it takes it itself.
TEST_F(FileGridTest, AFooterMadeBeforeTheModelCountsTheFilesOnceTheModelComes) {
    QTableView freshGrid;
    FileGridFooter footer(freshGrid);
    footer.resize(600, footer.sizeHint().height());
    table.append(fileRow("/photos", "a.jpg"));
    views.setAttachedGrid(&freshGrid);
    QCoreApplication::processEvents();
    EXPECT_EQ(footer.textUnder(PlaylistModel::colFileType), "(1 Files)");
    table.append(fileRow("/photos", "b.jpg"));
    QImage shot(footer.size(), QImage::Format_RGB32);
    footer.render(&shot);
    const QColor background = footer.palette().window().color();
    int inked = 0;
    for (int x = 0; x < shot.width(); ++x) {
        inked += QColor(shot.pixel(x, shot.height() / 2)) != background ? 1 : 0;
    }
    EXPECT_GT(inked, 10) << "the count is drawn";
}

TEST_F(FileGridTest, AHeaderClickSortsWithoutRegardToCaseAndAgainTheOtherWay) {
    for (const char* name : {"b10.jpg", "B2.jpg", "a.jpg", "C.jpg"}) {
        table.append(fileRow("/photos", name));
    }
    controller.model().sort(-1);
    clickHeader(grid, PlaylistModel::colFilename);
    EXPECT_EQ(shownNames(), QStringList({"a.jpg", "B2.jpg", "b10.jpg", "C.jpg"}));
    EXPECT_EQ(header().sortIndicatorSection(), PlaylistModel::colFilename);
    EXPECT_EQ(header().sortIndicatorOrder(), Qt::AscendingOrder);

    clickHeader(grid, PlaylistModel::colFilename);
    EXPECT_EQ(shownNames(), QStringList({"C.jpg", "b10.jpg", "B2.jpg", "a.jpg"}));
    EXPECT_EQ(header().sortIndicatorOrder(), Qt::DescendingOrder);

    controller.model().sort(-1);
    EXPECT_EQ(header().sortIndicatorSection(), -1) << "the header follows a sort removed elsewhere";
}

TEST_F(FileGridTest, TheHeaderMenuHidesFitsAndChoosesColumns) {
    table.append(fileRow("/photos", "a rather long file name for a narrow column.jpg"));
    FileGridHeaderMenu& menu = *views.headerMenu();

    header().resizeSection(PlaylistModel::colFilename, 30);
    actionNamed(*menu.menuFor(PlaylistModel::colFilename), "Best &Fit")->trigger();
    EXPECT_GT(header().sectionSize(PlaylistModel::colFilename), 200);

    actionNamed(*menu.menuFor(PlaylistModel::colFileSize), "&Remove This Column")->trigger();
    EXPECT_TRUE(header().isSectionHidden(PlaylistModel::colFileSize));

    actionNamed(*menu.menuFor(PlaylistModel::colFilename), "Display Column Selector...")->trigger();
    ASSERT_NE(menu.columnChooser(), nullptr);
    EXPECT_TRUE(menu.columnChooser()->isVisible());
    QListWidget& chooser = *menu.columnChooserList();
    QStringList offered;
    for (int row = 0; row < chooser.count(); ++row) {
        offered << chooser.item(row)->text();
    }
    EXPECT_EQ(offered, QStringList({"Icon", "Filename", "Path", "File Size", "ZMT Type", "Windows Type", "File Date",
                                    "Attributes", "Description", "Dimensions"}));
    QListWidgetItem* size = chooser.findItems("File Size", Qt::MatchExactly).constFirst();
    EXPECT_EQ(size->checkState(), Qt::Unchecked) << "the chooser shows the removed column unticked";
    chooser.findItems("Path", Qt::MatchExactly).constFirst()->setCheckState(Qt::Checked);
    EXPECT_FALSE(header().isSectionHidden(PlaylistModel::colPath));

    actionNamed(*menu.menuFor(PlaylistModel::colFilename), "Display Column Selector...")->trigger();
    EXPECT_FALSE(menu.columnChooser()->isVisible()) << "the same item hides the chooser again";
}

TEST_F(FileGridTest, ColumnWidthsOfThumbnailViewsAreNotFittedAutomatically) {
    controller.SetFileDisplayMode(TKFileDisplayController::dmThumbnails);
    const int width = header().sectionSize(PlaylistModel::colFilename);
    actionNamed(*views.headerMenu()->menuFor(PlaylistModel::colFilename), "Set Column Width")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().constFirst().text.startsWith("Column Widths for thumbnails cannot be adjusted"));
    EXPECT_EQ(header().sectionSize(PlaylistModel::colFilename), width);
}

// The looked-up columns read the real files: the MIME database, the file's
// permissions, the descriptions file and the picture's header.
TEST(FileGridDetailsTest, LooksUpTypeAttributesDescriptionAndDimensions) {
    const QString folder = test::freshFolder("grid-details");
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(folder + "/photo.png"));
    test::writeFile(folder + "/.hidden.zqx", "x");
    QFile::setPermissions(folder + "/.hidden.zqx", QFile::ReadOwner);
    DescriptionsStore descriptions(folder + '/', nullptr);
    descriptions.WriteDescriptionLines(folder + "/photo.png", {"At the lake", "in June"});
    TIEFunctions images;
    FileGridDetails details(images, [&descriptions] { return &descriptions; });

    const PlaylistRow photo = fileRow(folder, "photo.png", 10, 45000);
    const PlaylistRow other = fileRow(folder, ".hidden.zqx", 1, 45000);
    EXPECT_EQ(details.typeName(photo), "PNG image");
    EXPECT_EQ(details.typeName(other), "ZQX File");
    EXPECT_FALSE(details.icon(photo).value<QIcon>().isNull());
    EXPECT_EQ(details.attributes(photo), "A");
    EXPECT_EQ(details.attributes(other), "ARH");
    EXPECT_EQ(details.attributes(fileRow(folder, "missing.png")), "");
    EXPECT_EQ(details.description(photo), "At the lake in June");
    EXPECT_EQ(details.dimensions(photo).left(6), "40x30x");
    EXPECT_EQ(details.dimensions(other), "") << "only pictures have a size";
    EXPECT_FALSE(details.ImageDimensionsCache().Get(CacheKey(folder + "/photo.png", 45000)).isEmpty())
        << "the size is kept in the dimension cache";
}

// Right-clicks the header of `column` and chooses `item` from the menu that pops up.
void chooseFromHeaderMenu(QHeaderView& header, int column, const QString& item) {
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            chooser.stop();
            QAction* action = actionNamed(*menu, item);
            menu->close();
            ASSERT_NE(action, nullptr) << item.toStdString();
            action->trigger();
        }
    });
    chooser.start(1);
    const QPoint at(header.sectionViewportPosition(column) + 5, header.height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, header.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(header.viewport(), &rightClick);
}

void dragHeader(QHeaderView& header, QPoint from, QPoint to) {
    QWidget* viewport = header.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    const int steps = 10;
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(viewport, from + (to - from) * step / steps);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// The user hides, shows, moves, resizes and sorts columns with the mouse; after "OK"
// the next configuration run reads them back from the Grid sub-key.
TEST(FileGridLayoutRunTest, ColumnsChangedByTheUserComeBackInTheNextRun) {
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    RegistryStore& store = RegistryStore::current();
    store.deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
    store.deleteKey(RegistryRoot::CurrentUser, kGridLayoutKey);
    WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
    const QString folder = test::freshFolder("grid-layout");
    const int sizes[] = {300, 100, 200};
    for (int i = 0; i < 3; ++i) {
        test::writeFile(QStringLiteral("%1/%2.jpg").arg(folder).arg(i + 1), QByteArray(sizes[i], 'x'));
    }
    WriteRegString(kSettingsKey, "LastDir", folder);
    // The columns belong to the "Full Details" view; the thumbnail views hide the grid.
    WriteRegString(kSettingsKey, "FileDisplayMode", "0");
    const auto configurationRun = [&](const std::function<void(TfrmMain&, QTableView&)>& use) {
        StartupFlags::Process() = StartupFlags{};
        TfrmMain window(RunMode::Configure, false, store);
        TdmTempDB tables(window.settings(), window.mediaFormats());
        window.attachDataModule(tables);
        window.show();
        QTableView& grid = *window.findChild<QTableView*>();
        grid.window()->resize(1200, 700);
        use(window, grid);
    };

    int dateIndex = -1;
    configurationRun([&](TfrmMain& window, QTableView& grid) {
        QHeaderView& header = *grid.horizontalHeader();
        ASSERT_EQ(grid.model()->rowCount(), 3);
        chooseFromHeaderMenu(header, PlaylistModel::colFileType, "&Remove This Column");
        ASSERT_TRUE(header.isSectionHidden(PlaylistModel::colFileType));
        const int sizeRight = header.sectionViewportPosition(PlaylistModel::colFileSize) +
                              header.sectionSize(PlaylistModel::colFileSize) - 1;
        dragHeader(header, QPoint(sizeRight, 5), QPoint(sizeRight + 60, 5));
        EXPECT_EQ(header.sectionSize(PlaylistModel::colFileSize), 130);
        const QPoint dateMiddle(header.sectionViewportPosition(PlaylistModel::colFileDate) + 30, 5);
        dragHeader(header, dateMiddle, QPoint(header.sectionViewportPosition(PlaylistModel::colFilename) + 5, 5));
        dateIndex = header.visualIndex(PlaylistModel::colFileDate);
        EXPECT_EQ(dateIndex + 1, header.visualIndex(PlaylistModel::colFilename)) << "the date went before the name";
        clickHeader(grid, PlaylistModel::colFileSize);
        clickHeader(grid, PlaylistModel::colFileSize);
        EXPECT_EQ(grid.model()->index(0, PlaylistModel::colFilename).data().toString(), "1.jpg");
        chooseFromHeaderMenu(header, PlaylistModel::colDimensions, "Group By This Column");
        chooseFromHeaderMenu(header, PlaylistModel::colFileDate, "Show Group Panel");
        ASSERT_TRUE(window.findChild<FileGroupPanel*>()->isVisible());
        window.closeByButton(true);
    });

    EXPECT_EQ(ReadRegString(kGridLayoutKey, "FileGridFileType_Visible"), "0");
    EXPECT_EQ(ReadRegString(kGridLayoutKey, "FileGridFilename_Visible"), "-1");
    EXPECT_EQ(ReadRegString(kGridLayoutKey, "FileGridSize_Width"), "130");
    EXPECT_EQ(ReadRegString(kGridLayoutKey, "FileGridDate_Index"), QString::number(dateIndex));
    EXPECT_EQ(ReadRegString(kGridLayoutKey, "FileGridSize_Sorted"), "1") << "descending";
    EXPECT_EQ(ReadRegString(kGridLayoutKey, "FileGridFilename_Sorted"), "0");
    EXPECT_EQ(ReadRegString(kGridLayoutKey, "FileGridPath_GroupIndex"), "-1");
    EXPECT_EQ(ReadRegString(kGridLayoutKey, "FileGridDimensions_GroupIndex"), "0");
    EXPECT_EQ(ReadRegString(kGridLayoutKey, "ShowGroupPanel"), "-1");

    configurationRun([&](TfrmMain& window, QTableView& grid) {
        const QHeaderView& header = *grid.horizontalHeader();
        const auto& model = static_cast<const PlaylistModel&>(*grid.model());
        EXPECT_EQ(model.groupColumn(), PlaylistModel::colDimensions);
        EXPECT_FALSE(window.findChild<FileGroupPanel*>()->isVisible()) << "the panel's state is only written";
        EXPECT_TRUE(header.isSectionHidden(PlaylistModel::colFileType));
        EXPECT_EQ(header.sectionSize(PlaylistModel::colFileSize), 130);
        EXPECT_EQ(header.visualIndex(PlaylistModel::colFileDate), dateIndex);
        EXPECT_EQ(header.sortIndicatorSection(), PlaylistModel::colFileSize);
        EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
        QStringList names;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            if (!model.isGroupRow(row)) {
                names << grid.model()->index(row, PlaylistModel::colFilename).data().toString();
            }
        }
        EXPECT_EQ(names, QStringList({"1.jpg", "3.jpg", "2.jpg"}))
            << "the folder list is sorted by size, largest first, within its one group";
    });
}

TEST(FileGroupHeadingsTest, NameTheColumnTheSharedValueAndTheNumberOfFiles) {
    PlaylistTable table;
    table.open();
    PlaylistModel model;
    model.setTable(&table);
    const FileGroupHeadings headings(model);
    for (const char* folder : {"/x", "/y", "/x"}) {
        table.append(fileRow(folder, "a.jpg"));
    }
    model.setGroupColumn(PlaylistModel::colPath);

    const auto allHeadings = [&] {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row) {
            texts << headings.text(row);
        }
        return texts;
    };
    EXPECT_EQ(allHeadings(), QStringList({"Path: /x (2 files)", "", "", "Path: /y (1 file)", ""}));
    table.append(fileRow("/y", "b.jpg"));
    EXPECT_EQ(headings.text(3), "Path: /y (2 files)") << "the counts follow the rows";
    table.append(fileRow("", "c.jpg"));
    EXPECT_EQ(headings.text(0), "Path: (none) (1 file)");
    model.clearGrouping();
    EXPECT_EQ(headings.text(0), "");
}

// The grid in a window's layout, where the group panel goes above it.
class FileGroupPanelTest : public ::testing::Test {
protected:
    FileGroupPanelTest() {
        table.open();
        auto* layout = new QVBoxLayout(&holder);
        grid = new QTableView;
        layout->addWidget(grid);
        controller.setTable(&table);
        controller.SetFileDisplayMode(TKFileDisplayController::dmFullDetails);
        views.setAttachedGrid(grid);
        header().showSection(PlaylistModel::colPath);
        holder.resize(900, 400);
        holder.show();
        for (const char* file : {"/y/b.jpg", "/x/c.jpg", "/x/a.jpg", "/y/d.jpg"}) {
            const QString full = QString::fromLatin1(file);
            table.append(fileRow(full.left(2), full.mid(3)));
        }
    }

    QHeaderView& header() { return *grid->horizontalHeader(); }
    FileGroupPanel& panel() { return *views.groupPanel(); }
    PlaylistModel& model() { return controller.model(); }

    // The files in the order the slideshow steps through them.
    QStringList playOrder() {
        QStringList names;
        for (bool more = controller.FirstRow(); more && names.size() < model().rowCount();
             more = controller.NextRow()) {
            names << model().rowAt(controller.FocusedRow())->Filename;
            if (controller.FocusedRow() == controller.model().rowCount() - 1) {
                break;
            }
        }
        return names;
    }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    PlaylistTable table;
    TKFileDisplayController controller;
    QWidget holder;
    QTableView* grid = nullptr;
    FileListViews views{controller};
};

TEST_F(FileGroupPanelTest, AHeaderDraggedOntoThePanelGroupsTheRowsUntilThePanelLetsGo) {
    EXPECT_FALSE(panel().isVisible()) << "hidden until asked for";
    chooseFromHeaderMenu(header(), PlaylistModel::colPath, "Show Group Panel");
    ASSERT_TRUE(panel().isVisible());
    EXPECT_LT(panel().geometry().bottom(), grid->geometry().top()) << "above the grid";
    EXPECT_TRUE(panel().invitation().isVisible());
    EXPECT_EQ(panel().invitation().text(), "Drag a column header here to group by that column");
    const int pathPlace = header().visualIndex(PlaylistModel::colPath);

    const QPoint overPanel = header().viewport()->mapFromGlobal(panel().mapToGlobal(panel().rect().center()));
    const QPoint pathGrip(
        header().sectionViewportPosition(PlaylistModel::colPath) + header().sectionSize(PlaylistModel::colPath) - 1,
        header().height() / 2);
    dragHeader(header(), pathGrip, QPoint(pathGrip.x(), overPanel.y()));
    EXPECT_EQ(model().groupColumn(), -1) << "the grip between two headers resizes; it picks up no column";

    const QPoint pathMiddle(header().sectionViewportPosition(PlaylistModel::colPath) + 20, header().height() / 2);
    dragHeader(header(), pathMiddle, overPanel);

    EXPECT_EQ(model().groupColumn(), PlaylistModel::colPath);
    EXPECT_EQ(header().visualIndex(PlaylistModel::colPath), pathPlace) << "the column stays where it was";
    EXPECT_EQ(model().sortColumn(), PlaylistModel::colFilename) << "the drag is no click on the header";
    EXPECT_EQ(model().sortOrder(), Qt::AscendingOrder);
    EXPECT_TRUE(panel().groupButton().isVisible());
    EXPECT_EQ(panel().groupButton().text(), "Path");
    EXPECT_FALSE(panel().invitation().isVisible());
    EXPECT_EQ(playOrder(), QStringList({"a.jpg", "c.jpg", "b.jpg", "d.jpg"})) << "the play order is the shown order";

    QTest::mouseClick(&panel().groupButton(), Qt::LeftButton);
    EXPECT_EQ(model().groupColumn(), -1);
    EXPECT_TRUE(panel().invitation().isVisible());
    EXPECT_EQ(playOrder(), QStringList({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
}

TEST_F(FileGroupPanelTest, TheHeaderMenuGroupsByItsColumnAndShowsOrHidesThePanel) {
    chooseFromHeaderMenu(header(), PlaylistModel::colPath, "Group By This Column");
    EXPECT_EQ(model().groupColumn(), PlaylistModel::colPath);
    EXPECT_FALSE(panel().isVisible()) << "grouping does not need the panel";
    EXPECT_TRUE(views.headerMenu()->menuFor(PlaylistModel::colPath)->actions().last()->isCheckable());
    chooseFromHeaderMenu(header(), PlaylistModel::colPath, "Group By This Column");
    EXPECT_EQ(model().groupColumn(), -1) << "grouping by the grouped column again ends it";

    chooseFromHeaderMenu(header(), PlaylistModel::colFilename, "Show Group Panel");
    EXPECT_TRUE(panel().isVisible());
    chooseFromHeaderMenu(header(), PlaylistModel::colFilename, "Show Group Panel");
    EXPECT_FALSE(panel().isVisible());
}

// The heading is one line across the row: its text runs on past the narrow first column.
TEST_F(FileGroupPanelTest, AHeadingLineReadsAcrossTheColumns) {
    model().setGroupColumn(PlaylistModel::colPath);
    ASSERT_TRUE(model().isGroupRow(0));
    const QImage shown = grid->viewport()->grab().toImage();
    const QRect heading = grid->visualRect(model().index(0, PlaylistModel::colFilename));
    const int textStart = header().sectionViewportPosition(PlaylistModel::colFilename);
    int inkPixels = 0;
    for (int y = heading.top(); y <= heading.bottom(); ++y) {
        for (int x = textStart; x < textStart + 60; ++x) {
            inkPixels += qGray(shown.pixel(x, y)) < 96 ? 1 : 0;
        }
    }
    EXPECT_GT(inkPixels, 10) << "the heading's text shows beyond the icon column";
}

}  // namespace
}  // namespace orvia
