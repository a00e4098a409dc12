#pragma once

#include <QObject>

class QAbstractButton;
class QAction;
class QMenu;
class QPoint;
class QTableView;

namespace orvia {

class FavoritesButtons;
class FileRecords;
class TKFileDisplayController;

// The file list's right-click menu. A right click on a file first shows it (the press
// makes it the current file), then opens the menu: "Select All", the
// favorites commands of the current source ("Move Item Up", "Move Item Down", "Remove
// from Favorites", "Update Favorites List", "Clear All Favorites", or "Favorites" in the
// folder source), "Set Image as Wallpaper", and the "File Display", "File Sorting" and
// "File Types" menus (the last two in the folder source). The commands are those of the
// button panels, enabled by the same rules.
class FileListMenu : public QObject {
    Q_OBJECT
public:
    // The menus and buttons the commands reach; all must outlive this object.
    struct Commands {
        FavoritesButtons& favorites;
        QAbstractButton& addToFavorites;
        QMenu& display;
        QMenu& sorting;
        QMenu& fileTypes;
    };

    // Right clicks on `grid` open the menu; the grid, the controller and the records
    // must outlive this object.
    FileListMenu(QTableView& grid, TKFileDisplayController& controller, FileRecords& records, Commands commands,
                 QObject* parent = nullptr);

    // The menu as it was last opened (its items change with the source).
    QMenu& menu() { return *menu_; }

signals:
    // "Set Image as Wallpaper" with the chosen style (0 tiled, 1 centred, 2 stretched).
    void wallpaperRequested(int style);

private:
    QAction* addCommand(const QString& caption, QAbstractButton& button);
    void buildWallpaperMenu();
    void popUp(const QPoint& position);
    void fill(bool favoritesSource);
    void doselectstatus();

    QTableView& grid_;
    TKFileDisplayController& controller_;
    FileRecords& records_;
    Commands commands_;
    QMenu* menu_ = nullptr;       // owned by the grid
    QMenu* wallpaper_ = nullptr;  // owned by the menu
    QAction* selectAll_ = nullptr;
    QAction* moveUp_ = nullptr;
    QAction* moveDown_ = nullptr;
    QAction* addToFavorites_ = nullptr;
    QAction* removeFromFavorites_ = nullptr;
    QAction* updateList_ = nullptr;
    QAction* clearAll_ = nullptr;
};

}  // namespace orvia
