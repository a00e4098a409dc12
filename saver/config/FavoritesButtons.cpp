#include "saver/config/FavoritesButtons.h"

#include "saver/run/FileSource.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace orvia {

FavoritesButtons::FavoritesButtons(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    btnPromote_ = addButton(QStringLiteral("Promote"), QStringLiteral("btnPromote"),
                            QStringLiteral("Move the selected file up the list"));
    btnDemote_ = addButton(QStringLiteral("Demote"), QStringLiteral("btnDemote"),
                           QStringLiteral("Move the selected file down the list"));
    btnRemove_ = addButton(QStringLiteral("Remove"), QStringLiteral("btnRemove"),
                           QStringLiteral("Remove the selected files from your favorites list"));
    btnUpdate_ = addButton(QStringLiteral("Update"), QStringLiteral("btnUpdate"),
                           QStringLiteral("Remove files from your favorites list that no longer exist"));
    btnClearAll_ = addButton(QStringLiteral("Clear All"), QStringLiteral("btnClearAll"),
                             QStringLiteral("Remove all the files from your favorites list"));
    layout->addStretch();
    connect(btnPromote_, &QPushButton::clicked, this, [this] { moveFavorite(true); });
    connect(btnDemote_, &QPushButton::clicked, this, [this] { moveFavorite(false); });
    connect(btnRemove_, &QPushButton::clicked, this, &FavoritesButtons::removeFavorites);
    connect(btnUpdate_, &QPushButton::clicked, this, &FavoritesButtons::updateFavorites);
    connect(btnClearAll_, &QPushButton::clicked, this, &FavoritesButtons::clearAllFavorites);
    doselectstatus();
}

QPushButton* FavoritesButtons::addButton(const QString& caption, const QString& name, const QString& hint) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    layout()->addWidget(button);
    return button;
}

void FavoritesButtons::attachSource(FileSource& source) {
    source_ = &source;
    TKFileDisplayController& grid = source.GridControl();
    connect(&grid.selectionModel(), &QItemSelectionModel::selectionChanged, this, &FavoritesButtons::doselectstatus);
    connect(&grid.selectionModel(), &QItemSelectionModel::currentChanged, this, &FavoritesButtons::doselectstatus);
    connect(&grid.model(), &QAbstractItemModel::modelReset, this, &FavoritesButtons::doselectstatus);
    connect(&grid.model(), &QAbstractItemModel::rowsInserted, this, &FavoritesButtons::doselectstatus);
    connect(&grid.model(), &QAbstractItemModel::rowsRemoved, this, &FavoritesButtons::doselectstatus);
    doselectstatus();
}

void FavoritesButtons::doselectstatus() {
    if (!source_) {
        for (QPushButton* button : {btnPromote_, btnDemote_, btnRemove_, btnUpdate_, btnClearAll_}) {
            button->setEnabled(false);
        }
        return;
    }
    TKFileDisplayController& grid = source_->GridControl();
    const bool oneSelected = grid.SelectedCount() == 1;
    const int row = grid.CurrentIndex();
    btnPromote_->setEnabled(oneSelected && row > 0);
    btnDemote_->setEnabled(oneSelected && row >= 0 && row < grid.RowCount() - 1);
    btnRemove_->setEnabled(grid.SelectedCount() > 0);
    btnUpdate_->setEnabled(grid.HasRows());
    btnClearAll_->setEnabled(grid.HasRows());
}

void FavoritesButtons::moveFavorite(bool up) {
    TKFileDisplayController& grid = source_->GridControl();
    const int row = grid.CurrentIndex();
    if (source_->bookmarks().favorites().MoveFavorite(up)) {
        // The files changed places, the rows did not: the focus follows the moved file.
        grid.GotoIndex(up ? row - 1 : row + 1);
        emit listEdited();
    }
}

void FavoritesButtons::removeFavorites() {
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
