#include "saver/library/PlaylistFavoritesTable.h"

#include "saver/library/TdmTempDB.h"

namespace orvia {

PlaylistFavoritesTable::PlaylistFavoritesTable(TdmTempDB& tables) : tables_(tables) {}

PlaylistTable& PlaylistFavoritesTable::table() const {
    return tables_.memMode4;
}

QList<FavoriteRow> PlaylistFavoritesTable::entries() const {
    QList<FavoriteRow> rows;
    rows.reserve(table().rowCount());
    for (int index = 0; index < table().rowCount(); ++index) {
        const PlaylistRow& row = table().rowAt(index);
        rows.append({row.KeyID, row.Path, row.Filename});
    }
    return rows;
}

bool PlaylistFavoritesTable::contains(const QString& folder, const QString& fileName) const {
    return table().hasFile(fileName, folder);
}

void PlaylistFavoritesTable::clear() {
    tables_.EmptyTable(&table());
}

bool PlaylistFavoritesTable::add(const QString& fullName, int beforeKey) {
    // A new row goes before the current row; without a row to go before, at the end.
    const bool insert = beforeKey > 0 && tables_.LocateKey(&table(), beforeKey);
    return tables_.AddFileByName(&table(), fullName, !insert);
}

bool PlaylistFavoritesTable::remove(int key) {
    return tables_.DeleteKey(&table(), key);
}

int PlaylistFavoritesTable::currentIndex() const {
    return table().currentIndex();
}

// The rows keep their keys and places; what they describe changes places.
bool PlaylistFavoritesTable::swapFiles(int index, int otherIndex) {
    if (index < 0 || otherIndex < 0 || index >= table().rowCount() || otherIndex >= table().rowCount()) {
        return false;
    }
    const PlaylistRow first = table().rowAt(index);
    const PlaylistRow second = table().rowAt(otherIndex);
    const bool swapped = table().updateRow(first.KeyID, second) && table().updateRow(second.KeyID, first);
    if (swapped) {
        table().setCurrentIndex(otherIndex);
    }
    return swapped;
}

}  // namespace orvia
