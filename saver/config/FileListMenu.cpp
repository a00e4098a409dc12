/*
 * Builds the file list's context menu once and refills it each time it opens. Each favorites
 * command is a QAction that clicks a button of the button panels. Each action's enabled state is
 * recomputed through FileCommandStates whenever the list or selection changes. The wallpaper
 * submenu reports its choice through wallpaperRequested, and popUp() picks the source from the
 * records, fills the menu for it and runs it.
 */
#include "saver/config/FileListMenu.h"

#include "saver/config/FavoritesButtons.h"
#include "saver/config/FileCommandStates.h"
#include "saver/library/FileRecords.h"
#include "saver/library/TKFileDisplayController.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace orvia {

FileListMenu::FileListMenu(QTableView& grid, TKFileDisplayController& controller, FileRecords& records,
                           Commands commands, QObject* parent)
    : QObject(parent), grid_(grid), controller_(controller), records_(records), commands_(commands) {
    // Parented to the grid, which deletes it; the actions below are children of this object, so
    // they outlive each clear() of the menu.
    menu_ = new QMenu(&grid_);
    menu_->setToolTipsVisible(true);
    selectAll_ = new QAction(QStringLiteral("Select All"), this);
    selectAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(selectAll_, &QAction::triggered, this, [this] { controller_.SelectAll(); });
    FavoritesButtons& favorites = commands_.favorites;
    moveUp_ = addCommand(QStringLiteral("Move Item Up"), favorites.btnPromote());
    moveDown_ = addCommand(QStringLiteral("Move Item Down"), favorites.btnDemote());
    addToFavorites_ = addCommand(QStringLiteral("Favorites"), commands_.addToFavorites);
    removeFromFavorites_ = addCommand(QStringLiteral("Remove from Favorites"), favorites.btnRemove());
    removeFromFavorites_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    // Alt+B works whenever the grid has the focus, not only while the menu is open.
    removeFromFavorites_->setShortcutContext(Qt::WidgetShortcut);
    grid_.addAction(removeFromFavorites_);
    updateList_ = addCommand(QStringLiteral("Update Favorites List"), favorites.btnUpdate());
    clearAll_ = addCommand(QStringLiteral("Clear All Favorites"), favorites.btnClearAll());
    buildWallpaperMenu();
    grid_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid_, &QWidget::customContextMenuRequested, this, &FileListMenu::popUp);
    // Enabled states are set once now and then kept current, so the menu never opens with stale
    // ones.
    WhenListOrSelectionChanges(controller_, *this, [this] { doselectstatus(); });
    doselectstatus();
}

// Each command is the button's own: it runs only while the button is enabled.
QAction* FileListMenu::addCommand(const QString& caption, QAbstractButton& button) {
    auto* action = new QAction(caption, this);
    connect(action, &QAction::triggered, &button, &QAbstractButton::click);
    return action;
}

void FileListMenu::buildWallpaperMenu() {
    wallpaper_ = new QMenu(QStringLiteral("Set Image as Wallpaper"), menu_);
    // Each caption carries the style number the signal reports: Centered 1, Tiled 0, Stretched 2.
    const std::pair<const char*, int> styles[] = {{"Centered", 1}, {"Tiled", 0}, {"Stretched", 2}};
    for (const auto& [caption, style] : styles) {
        connect(wallpaper_->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
                [this, style] { emit wallpaperRequested(style); });
    }
    // The tooltip shows because the parent menu has tooltips turned on.
    wallpaper_->menuAction()->setToolTip(
        QStringLiteral("Makes the current picture your desktop wallpaper, centered, tiled or stretched."));
}

// The right button's press on a file has made it the current file, and so shown it,
// before the menu is asked for; a file of a selection keeps the selection. The grid
// gives the position in its viewport's coordinates.
void FileListMenu::popUp(const QPoint& position) {
    // The folder list is the folder source; anything else is filled as favorites.
    fill(!records_.showsFolderList());
    // exec() blocks until the menu closes; the position is mapped from the viewport to screen
    // coordinates.
    menu_->exec(grid_.viewport()->mapToGlobal(position));
}

void FileListMenu::fill(bool favoritesSource) {
    // Rebuilt on every opening, since the two sources show different items.
    menu_->clear();
    menu_->addAction(selectAll_);
    menu_->addSeparator();
    if (favoritesSource) {
        menu_->addActions({moveUp_, moveDown_, removeFromFavorites_, updateList_, clearAll_});
    } else {
        menu_->addAction(addToFavorites_);
    }
    menu_->addSeparator();
    menu_->addMenu(wallpaper_);
    menu_->addMenu(&commands_.display);
    if (!favoritesSource) {
        menu_->addMenu(&commands_.sorting);
        menu_->addMenu(&commands_.fileTypes);
    }
}

void FileListMenu::doselectstatus() {
    // Select All is left enabled; only the favorites commands follow the list's state.
    const FileCommandStates states = FileCommandStates::of(FileListState::of(controller_, !records_.showsFolderList()));
    moveUp_->setEnabled(states.moveUp);
    moveDown_->setEnabled(states.moveDown);
    addToFavorites_->setEnabled(states.addToFavorites);
    removeFromFavorites_->setEnabled(states.remove);
    updateList_->setEnabled(states.updateList);
    clearAll_->setEnabled(states.clearAll);
}

}  // namespace orvia
