/*
 * Builds the favorites button panel in two rows and routes each click either out as a signal or
 * into the favorites list reached through the attached FileSource. The command slots dereference
 * source_ without a check. They rely on doselectstatus, which keeps Promote, Demote, Remove,
 * Update and Clear All disabled until attachSource is called. After attaching, every change of the
 * grid's rows, selection or focus re-runs doselectstatus. Each command that changes the list emits
 * listEdited so the page can show the focused file.
 */
#include "saver/config/FavoritesButtons.h"

#include "saver/config/FileCommandStates.h"
#include "saver/config/PanelButton.h"
#include "saver/run/FileSource.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

FavoritesButtons::FavoritesButtons(QWidget* parent) : QWidget(parent) {
    // Two rows, so that every caption stays readable beside a wide source side.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* listRow = new QHBoxLayout;
    auto* editRow = new QHBoxLayout;
    rows->addLayout(listRow);
    rows->addLayout(editRow);
    btnAddFiles_ = addButton(*listRow, QStringLiteral("Add Files"), QStringLiteral("btnAddFiles"),
                             QStringLiteral("Displays a wizard which allows you to add extra files to your "
                                            "Favorites List"));
    btnPromote_ = addButton(*listRow, QStringLiteral("Promote"), QStringLiteral("btnPromote"),
                            QStringLiteral("Move the selected file up the list"));
    btnDemote_ = addButton(*listRow, QStringLiteral("Demote"), QStringLiteral("btnDemote"),
                           QStringLiteral("Move the selected file down the list"));
    btnRemove_ = addButton(*listRow, QStringLiteral("Remove"), QStringLiteral("btnRemove"),
                           QStringLiteral("Remove the selected files from your favorites list"));
    btnUpdate_ = addButton(*editRow, QStringLiteral("Update"), QStringLiteral("btnUpdate"),
                           QStringLiteral("Remove files from your favorites list that no longer exist"));
    btnClearAll_ = addButton(*editRow, QStringLiteral("Clear All"), QStringLiteral("btnClearAll"),
                             QStringLiteral("Remove all the files from your favorites list"));
    // The stretch goes in before Display is added, so Display sits at the right end of the edit
    // row while Update and Clear All stay at the left.
    listRow->addStretch();
    editRow->addStretch();
    btnDisplay_ = addButton(*editRow, QStringLiteral("Display"), QStringLiteral("btnFavoritesDisplay"),
                            QStringLiteral("Choose how the files of the list are shown"));
    // Add Files is only passed on as addFilesRequested; opening the wizard is left to whoever
    // receives it.
    connect(btnAddFiles_, &QPushButton::clicked, this, &FavoritesButtons::addFilesRequested);
    connect(btnPromote_, &QPushButton::clicked, this, [this] { moveFavorite(true); });
    connect(btnDemote_, &QPushButton::clicked, this, [this] { moveFavorite(false); });
    connect(btnRemove_, &QPushButton::clicked, this, &FavoritesButtons::removeFavorites);
    connect(btnUpdate_, &QPushButton::clicked, this, &FavoritesButtons::updateFavorites);
    connect(btnClearAll_, &QPushButton::clicked, this, &FavoritesButtons::clearAllFavorites);
    // This runs before any source exists, so the buttons start in the state of an empty list
    // outside the favorites source, with all five list commands off.
    doselectstatus();
}

QPushButton* FavoritesButtons::addButton(QHBoxLayout& row, const QString& caption, const QString& name,
                                         const QString& hint) {
    // The button is made without a parent; adding it to a row already placed in this widget's
    // layout makes this widget its owner.
    auto* button = new PanelButton(caption, name, hint);
    row.addWidget(button);
    return button;
}

void FavoritesButtons::attachSource(FileSource& source) {
    source_ = &source;
    // The connections use this panel as context, so they end when the panel is destroyed. The
    // direct call that follows sets the states for the list as it already is.
    WhenListOrSelectionChanges(source.GridControl(), *this, [this] { doselectstatus(); });
    doselectstatus();
}

void FavoritesButtons::doselectstatus() {
    // The panel belongs to the favorites source, so the list is always judged as one; with no
    // source the default state counts no rows and no favorites source.
    const FileListState list = source_ ? FileListState::of(source_->GridControl(), true) : FileListState{};
    const FileCommandStates states = FileCommandStates::of(list);
    btnPromote_->setEnabled(states.moveUp);
    btnDemote_->setEnabled(states.moveDown);
    btnRemove_->setEnabled(states.remove);
    btnUpdate_->setEnabled(states.updateList);
    btnClearAll_->setEnabled(states.clearAll);
}

void FavoritesButtons::moveFavorite(bool up) {
    TKFileDisplayController& grid = source_->GridControl();
    // The row is read before the move, because the new focus is set relative to where the file
    // was.
    const int row = grid.CurrentIndex();
    if (source_->bookmarks().favorites().MoveFavorite(up)) {
        // The files changed places, the rows did not: the focus follows the moved file.
        grid.GotoIndex(up ? row - 1 : row + 1);
        emit listEdited();
    }
}

void FavoritesButtons::removeFavorites() {
    // Remove and Update signal an edit whether or not anything went, while Clear All signals only
    // when ClearAllFavorites returns true.
    source_->bookmarks().favorites().RemoveFavorites(source_->GridControl().SelectedKeys());
    emit listEdited();
}

void FavoritesButtons::updateFavorites() {
    source_->bookmarks().favorites().RemoveMissingFavorites();
    emit listEdited();
}

void FavoritesButtons::clearAllFavorites() {
    if (source_->bookmarks().favorites().ClearAllFavorites()) {
        emit listEdited();
    }
}

}  // namespace orvia
