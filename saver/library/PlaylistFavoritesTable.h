#pragma once

#include "saver/library/FavoritesTable.h"

namespace orvia {

class PlaylistTable;
class TdmTempDB;

// The favorites table seen by the favorites list operations: memMode4 of the data
// module, its rows in list order.
class PlaylistFavoritesTable final : public FavoritesTable {
public:
    explicit PlaylistFavoritesTable(TdmTempDB& tables);

    QList<FavoriteRow> entries() const override;
    bool contains(const QString& folder, const QString& fileName) const override;
    void clear() override;
    bool add(const QString& fullName, int beforeKey) override;
    bool remove(int key) override;
    int currentIndex() const override;
    bool swapFiles(int index, int otherIndex) override;

private:
    PlaylistTable& table() const;

    TdmTempDB& tables_;
};

}  // namespace orvia
