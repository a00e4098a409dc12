#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {

class FavoritesTable;
struct TSettings;

// What the favorites list operations need from the rest of the program.
struct FavoritesEnvironment {
    QString defaultListFile;  // data folder + "Default.fvt"
    // Whether questions and warnings may be shown (the configuration window is up).
    std::function<bool()> isInteractive;
    // checkformatsupported: whether a file may join a list without asking.
    std::function<bool(const QString& fileName)> isSupported;
    // The path fixer of the display controller; folders pass through it unchanged
    // when none is given.
    std::function<QString(const QString& folder)> fixPath;
    // Files on such drives survive RemoveMissingFavorites: the medium may just be out.
    std::function<bool(const QString& path)> isRemovable;
};

// The favorites list operations on the favorites table: loading and saving list
// files and editing the current list. Each edit reports through `setChanged(true)`,
// each successful load or save through `setChanged(false)`, so the owner can keep
// the name of the list with unsaved changes.
class FavoritesEditor {
public:
    // `table` and `settings` must outlive the editor.
    FavoritesEditor(FavoritesTable& table, const TSettings& settings, FavoritesEnvironment environment,
                    std::function<void(bool changed)> setChanged);

    // Reads a list file into the table, after emptying it unless `merge`. Entries are
    // not checked against rows already there. False, with a warning when interactive,
    // when the file cannot be read; a missing default list is silently empty.
    bool LoadFavorites(const QString& fileName, bool merge);

    // Writes the table to a list file. An empty table writes nothing: an existing file
    // is deleted if the user agrees. False, after a warning, on a write error.
    bool SaveFavorites(const QString& fileName);

    // Adds a file unless it is in the list already (then beeps). An unsupported file
    // is skipped, or with `ask` added after the user agrees. The row goes before the
    // row with `beforeKey` when there is one. False to stop adding further files
    // (the user cancelled, or the table refused the row).
    bool AddFileToFavorites(const QString& fullName, int beforeKey, bool ask);

    // "Favorites": adds the selected files in order, stopping when one says stop.
    // With nothing selected, the alert beep and a warning.
    void AddSelectionToFavorites(const QStringList& fullNames, bool ask);

    // "Remove from Favorites": deletes the rows with `keys` in order, stopping at the
    // first that cannot be deleted.
    void RemoveFavorites(const QList<int>& keys);

    // "Clear All": empties the list, asking first when it holds more than 30 files.
    // False when the user kept the list.
    bool ClearAllFavorites();

    // Swaps the current row with its neighbour above (`up`) or below; beeps at the
    // edge or when both rows name the same file. True when the rows were swapped.
    bool MoveFavorite(bool up);

    // Deletes the rows whose files are gone, sparing files on removable drives.
    void RemoveMissingFavorites();

    // The alert beep: only when the user wants to hear about refused tasks.
    void alertBeep();
    // The completion beep of the list commands sounds always.
    static void completionBeep();

private:
    QString entryName(const QString& folder, const QString& fileName) const;

    FavoritesTable& table_;
    const TSettings& settings_;
    FavoritesEnvironment environment_;
    std::function<void(bool)> setChanged_;
};

}  // namespace orvia
