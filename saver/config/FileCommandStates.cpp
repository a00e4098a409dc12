/*
 * Reduces the file grid to a small snapshot of counts and focus, and decides from that snapshot
 * alone which file commands are enabled. It also wires a grid's selection and model signals to any
 * code that redoes that decision. The decision reads nothing but the FileListState it is given, so
 * the same snapshot always yields the same states.
 */
#include "saver/config/FileCommandStates.h"

#include "saver/library/TKFileDisplayController.h"

namespace orvia {

FileListState FileListState::of(TKFileDisplayController& grid, bool favoritesSource) {
    FileListState state;
    state.favoritesSource = favoritesSource;
    state.rowCount = grid.RowCount();
    state.selectedCount = grid.SelectedCount();
    state.currentRow = grid.CurrentIndex();
    return state;
}

// With 5 rows, one selected and the focus on row 4, moveUp is true and moveDown false, since 4 is
// not below 5 - 1; with the focus at -1 both are false.
FileCommandStates FileCommandStates::of(const FileListState& list) {
    FileCommandStates states;
    const bool favorites = list.favoritesSource;
    const bool oneSelected = list.selectedCount == 1;
    const bool hasRows = list.rowCount > 0;
    states.moveUp = favorites && oneSelected && list.currentRow > 0;
    states.moveDown = favorites && oneSelected && list.currentRow >= 0 && list.currentRow < list.rowCount - 1;
    states.remove = favorites && list.selectedCount > 0;
    states.updateList = favorites && hasRows;
    states.clearAll = favorites && hasRows;
    states.addToFavorites = !favorites && hasRows;
    // Slideshow and multishow need at least two rows and full screen needs one, whichever source
    // the list belongs to.
    states.slideshow = list.rowCount >= 2;
    states.multishow = list.rowCount >= 2;
    states.fullScreen = hasRows;
    states.newFavoritesListShown = favorites;
    return states;
}

void WhenListOrSelectionChanges(TKFileDisplayController& grid, QObject& context, const std::function<void()>& update) {
    QItemSelectionModel& selection = grid.selectionModel();
    // Selection and focus changes alter the move and remove states, while resets, insertions and
    // removals alter the row count. Passing context makes Qt drop each connection when context is
    // destroyed.
    QObject::connect(&selection, &QItemSelectionModel::selectionChanged, &context, update);
    QObject::connect(&selection, &QItemSelectionModel::currentChanged, &context, update);
    PlaylistModel& model = grid.model();
    QObject::connect(&model, &QAbstractItemModel::modelReset, &context, update);
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context, update);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context, update);
}

}  // namespace orvia
