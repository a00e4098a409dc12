/*
 * Gives the grid's horizontal header a context menu that is built fresh for the clicked column on
 * each right-click. It also owns a tool window, built on first use, that lists the offered columns
 * with tick boxes. Column visibility lives only in the header: the menu's remove command and the
 * chooser's ticks both hide or show header sections. The chooser re-reads its ticks from the
 * header whenever a section's size crosses zero and each time it is shown. Grouping commands act
 * on the controller's PlaylistModel, and the group panel command acts on the FileGridLayout.
 */
#include "saver/config/FileGridHeaderMenu.h"

#include "platform/DialogService.h"
#include "saver/config/FileCommandStates.h"
#include "saver/config/FileGridLayout.h"
#include "saver/library/PlaylistModel.h"
#include "saver/library/TKFileDisplayController.h"

#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Each chooser item keeps the logical column it stands for, because skipped columns make list rows
// and column numbers differ: if column 0 is not offered, list row 0 holds column 1.
constexpr int kColumnRole = Qt::UserRole;

// A header with no caption text is named in the chooser by its tooltip instead.
QString columnTitle(const QAbstractItemModel& model, int column) {
    const QString caption = model.headerData(column, Qt::Horizontal).toString();
    return caption.isEmpty() ? model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString() : caption;
}

}  // namespace

FileGridHeaderMenu::FileGridHeaderMenu(QTableView& grid, TKFileDisplayController& controller, FileGridLayout& layout,
                                       QObject* parent)
    : QObject(parent), grid_(grid), controller_(controller), layout_(layout) {
    QHeaderView* header = grid_.horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &FileGridHeaderMenu::popUp);
}

FileGridHeaderMenu::~FileGridHeaderMenu() {
    // The chooser is parented to the grid's window, which may delete it first; the QPointer is
    // then null and this delete does nothing.
    delete chooser_;
}

bool FileGridHeaderMenu::isOffered(int column) {
    return column != PlaylistModel::colFileID && column != PlaylistModel::colPathID &&
           column != PlaylistModel::colStorageMethod;
}

// Each lambda keeps its own copy of column, so every action stays tied to the column that was
// right-clicked.
std::unique_ptr<QMenu> FileGridHeaderMenu::menuFor(int column) {
    auto menu = std::make_unique<QMenu>(&grid_);
    menu->addAction(QStringLiteral("Set Column Width"), this, [this, column] { setBestWidth(column); });
    menu->addAction(QStringLiteral("&Remove This Column"), this,
                    [this, column] { grid_.horizontalHeader()->hideSection(column); });
    QAction* selector =
        menu->addAction(QStringLiteral("Display Column Selector..."), this, &FileGridHeaderMenu::toggleColumnChooser);
    // The header is there to click in the full-details view, and in the thumbnail views
    // while no thumbnail grid is attached to show them: both show every column. Only
    // the file-names view has none to choose from.
    selector->setEnabled(controller_.FileDisplayMode() != TKFileDisplayController::dmFilenames);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Best &Fit"), this, [this, column] { grid_.resizeColumnToContents(column); });
    menu->addAction(QStringLiteral("Best Fit (all columns)"), this, &FileGridHeaderMenu::bestFitAll);
    menu->addSeparator();
    addGroupingCommands(*menu, column);
    return menu;
}

// Grouping by the column in force again ends it. The icon column has no text to group by.
void FileGridHeaderMenu::addGroupingCommands(QMenu& menu, int column) {
    PlaylistModel& model = controller_.model();
    QAction* group = menu.addAction(QStringLiteral("Group By This Column"), this,
                                    [&model, column](bool grouped) { model.setGroupColumn(grouped ? column : -1); });
    group->setCheckable(true);
    group->setChecked(model.groupColumn() == column);
    group->setEnabled(column != PlaylistModel::colIcon);
    // Its triggered(bool) goes straight to setGroupPanelShown, so the new tick is the new panel
    // state.
    QAction* panel = menu.addAction(QStringLiteral("Show Group Panel"), &layout_, &FileGridLayout::setGroupPanelShown);
    panel->setCheckable(true);
    panel->setChecked(layout_.groupPanelShown());
}

void FileGridHeaderMenu::popUp(const QPoint& position) {
    QHeaderView* header = grid_.horizontalHeader();
    const int column = header->logicalIndexAt(position);
    // A right-click beyond the last section gives -1, and no menu is shown.
    if (column < 0) {
        return;
    }
    // exec blocks until the menu closes, and the temporary unique_ptr then deletes the menu.
    menuFor(column)->exec(header->mapToGlobal(position));
}

// The thumbnail views size their cells from the thumbnail options, not from the text.
void FileGridHeaderMenu::setBestWidth(int column) {
    const int mode = controller_.FileDisplayMode();
    // Only these two modes are refused; in any other mode the column is fitted to its contents.
    if (mode == TKFileDisplayController::dmSmallThumbs || mode == TKFileDisplayController::dmThumbnails) {
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("Column Widths for thumbnails cannot be adjusted automatically.  Please specify "
                                   "the thumbnail properties under Options"),
                    MessageButtons::OK, &grid_);
        return;
    }
    grid_.resizeColumnToContents(column);
}

// The icon column keeps its fixed width.
void FileGridHeaderMenu::bestFitAll() {
    const QHeaderView* header = grid_.horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        // Hidden sections are skipped as well, so fitting leaves the columns the user removed as
        // they are.
        if (!header->isSectionHidden(column) && header->sectionResizeMode(column) != QHeaderView::Fixed) {
            grid_.resizeColumnToContents(column);
        }
    }
}

void FileGridHeaderMenu::toggleColumnChooser() {
    if (!chooser_) {
        buildColumnChooser();
    }
    // The same command opens and closes the chooser, and the ticks are refreshed before each
    // showing.
    if (chooser_->isVisible()) {
        chooser_->hide();
        return;
    }
    refreshColumnChooser();
    chooser_->show();
    chooser_->raise();
}

void FileGridHeaderMenu::buildColumnChooser() {
    // The chooser is built once, from the columns the model has at that moment, and Qt::Tool makes
    // it a small window of the grid's window.
    chooser_ = new QDialog(grid_.window(), Qt::Tool);
    chooser_->setWindowTitle(QStringLiteral("Customize Columns"));
    auto* layout = new QVBoxLayout(chooser_);
    chooserList_ = new QListWidget;
    layout->addWidget(chooserList_);
    const QAbstractItemModel& model = *grid_.model();
    for (int column = 0; column < model.columnCount(); ++column) {
        if (isOffered(column)) {
            auto* item = new QListWidgetItem(columnTitle(model, column), chooserList_);
            item->setData(kColumnRole, column);
            // Items are checkable but not selectable, so a click only toggles the tick.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
    }
    connect(chooserList_, &QListWidget::itemChanged, this, &FileGridHeaderMenu::chooserItemChanged);
    // Hiding a section reports it resized to zero and showing it reports a resize from zero. Only
    // such changes alter a tick, so resizing a visible column leaves the chooser alone.
    connect(grid_.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int oldSize, int newSize) {
        if ((oldSize == 0) != (newSize == 0)) {
            refreshColumnChooser();
        }
    });
}

// Ticks follow the grid, whichever way a column was shown or hidden.
void FileGridHeaderMenu::refreshColumnChooser() {
    if (!chooserList_) {
        return;
    }
    // Blocking itemChanged keeps these ticks from running chooserItemChanged and writing back into
    // the header they were just read from.
    const QSignalBlocker quiet(chooserList_);
    const QHeaderView* header = grid_.horizontalHeader();
    for (int row = 0; row < chooserList_->count(); ++row) {
        QListWidgetItem* item = chooserList_->item(row);
        item->setCheckState(header->isSectionHidden(item->data(kColumnRole).toInt()) ? Qt::Unchecked : Qt::Checked);
    }
}

void FileGridHeaderMenu::chooserItemChanged(QListWidgetItem* item) {
    // Any state other than fully checked hides the column.
    grid_.horizontalHeader()->setSectionHidden(item->data(kColumnRole).toInt(), item->checkState() != Qt::Checked);
}

}  // namespace orvia
