#pragma once

#include <functional>

class QObject;

namespace orvia {

class TKFileDisplayController;

// What the file list looks like at one moment, as far as the commands on it care.
struct FileListState {
    bool favoritesSource = false;
    int rowCount = 0;
    int selectedCount = 0;
    // Display row of the focused file, -1 when none.
    int currentRow = -1;

    // The list of `grid` now, in the favorites source or the folder source.
    static FileListState of(TKFileDisplayController& grid, bool favoritesSource);
};

// Which commands of the Files tab can act on the list as it is. Moving takes exactly
// one selected row with a row to move past; the list commands of the favorites source
// need rows; the slideshow commands need a file to show and then one to go on to.
struct FileCommandStates {
    bool moveUp = false;          // "Promote", "Move Item Up"
    bool moveDown = false;        // "Demote", "Move Item Down"
    bool remove = false;          // "Remove", "Remove from Favorites"
    bool updateList = false;      // "Update", "Update Favorites List"
    bool clearAll = false;        // "Clear All", "Clear All Favorites"
    bool addToFavorites = false;  // "Favorites" of the folder source
    bool slideshow = false;
    bool multishow = false;
    bool fullScreen = false;
    bool newFavoritesListShown = false;  // "New Favorites List"

    // doselectstatus and the list part of UpdateButtonDisplay in one decision.
    static FileCommandStates of(const FileListState& list);
};

// Runs `update` after every change of the selection, the focus or the rows of `grid`'s
// list, for as long as `context` lives: the moments the command states can change.
void WhenListOrSelectionChanges(TKFileDisplayController& grid, QObject& context, const std::function<void()>& update);

}  // namespace orvia
