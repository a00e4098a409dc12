#pragma once

#include "saver/library/FavoritesEditor.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia {

class FavoritesTable;
struct TSettings;

// The favorites lists the user works with: the chooser's items (full names of
// recently used list files, most recent first; the first is the current list), the
// name of the list with unsaved changes, and the commands that switch, save, open,
// merge, create and delete lists. The chooser widget only mirrors items() and
// selectedIndex() and forwards the user's choice.
class BookmarkChooser {
public:
    static inline const QString kDefaultListCaption = QStringLiteral("<Default Favorites List>");
    static inline const QString kNewListPlaceholder = QStringLiteral("<New Favorites List>");
    static inline const QString kDefaultListFileName = QStringLiteral("Default.fvt");
    static inline const QString kHistoryFileName = QStringLiteral("bkmklist.dat");

    // `dataFolder` ends with "/"; the environment's default list file is set here.
    // `table` and `settings` must outlive the chooser.
    BookmarkChooser(FavoritesTable& table, const TSettings& settings, QString dataFolder,
                    FavoritesEnvironment environment);

    FavoritesEditor& favorites() { return favorites_; }
    const QStringList& items() const { return items_; }
    int selectedIndex() const { return selected_; }
    QString defaultListFile() const { return dataFolder_ + kDefaultListFileName; }

    // The list with unsaved changes (the placeholder for an unsaved new list); empty
    // when there is nothing to save.
    const QString& changedList() const { return changedList_; }

    // The selected item, the default list's file when none is selected or the item
    // is the default list's caption.
    QString GetCurrentBookmarkListFilename() const;

    // Marks the current list as changed, or clears the mark.
    void SetBookmarkFileChanged(bool changed);

    // The chooser's text for an item: "name (lines)", the line count left out when
    // the file cannot be read; the default list shows under its caption.
    QString itemCaption(const QString& item) const;

    // Puts `name` first and selects it, dropping the placeholder and older copies.
    // The names below are taken by value: callers pass items of the chooser itself.
    void AddtoBookmarkListAndPosition(QString name);
    void SetToDefaultBookmark();

    // Saves the unsaved changes, without asking, before the list is left; only while
    // interactive. True when nothing had to be saved or saving worked.
    bool PromptToSaveBookmarkFileChanges();

    // Saves the table as `name` ("Save Favorites List"). The placeholder goes to
    // SaveBookmarkFileAs and counts as not saved.
    bool SaveBookmarkfile(const QString& name);

    // "Save Favorites List as...": asks for a file name, suggesting a free
    // "FavoritesList.fvt" name in the data folder for a new list.
    bool SaveBookmarkFileAs(const QString& name);

    // Makes `name` the current list and loads it into the table.
    bool LoadBookmarkFile(QString name);

    // The user picked `name` in the chooser. False when the list stays as it was
    // (unsaved changes that could not be saved put the changed list back).
    bool ChooseBookmarkFile(QString name);

    // "Open Favorites List...", "Merge Favorites List with...", "New Favorites List"
    // and "Delete Current Favorites List". False when nothing changed.
    bool OpenBookmarkFile();
    bool MergeBookmarkFile();
    bool NewBookmarkFile();
    bool DeleteCurrentBookmarkFile();

    // Reads the items from "bkmklist.dat" (the default list when it holds none),
    // selects the list to start with and loads it. False when no list was loaded.
    bool LoadBookmarkHistory();
    // Writes the items to "bkmklist.dat", one file name a line.
    bool SaveBookmarkHistory() const;

private:
    QString resolved(const QString& name) const;
    QString suggestedNewListName() const;
    std::optional<QString> askListToOpen() const;

    QString dataFolder_;
    FavoritesTable& table_;
    std::function<bool()> isInteractive_;
    FavoritesEditor favorites_;
    QStringList items_;
    int selected_ = -1;
    QString changedList_;
};

}  // namespace orvia
