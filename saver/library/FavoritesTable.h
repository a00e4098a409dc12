#pragma once

#include <QList>
#include <QString>

namespace orvia {

// One row of the favorites table as the list operations see it.
struct FavoriteRow {
    int key = -1;      // the row's KeyID
    QString folder;    // as stored: without a trailing separator
    QString fileName;  // without folder
};

// The favorites table (memMode4) seen from the favorites list operations, which keep
// the decisions (what to add, when to beep or warn, what to save) while the table
// keeps the rows, their keys and the current row.
class FavoritesTable {
public:
    virtual ~FavoritesTable() = default;

    // The rows in table order.
    virtual QList<FavoriteRow> entries() const = 0;

    // Whether a row holds this file: `folder` as stored (without a trailing separator)
    // and `fileName`, both compared exactly.
    virtual bool contains(const QString& folder, const QString& fileName) const = 0;

    virtual void clear() = 0;

    // Adds the file as AddFileByName does: an existing file becomes a full row, a
    // missing one a missing-file row, and a file the attribute and ignore rules reject
    // (system, shortcut, hidden while hidden files are off, "_THB") no row at all.
    // The row goes before the row with `beforeKey` when there is one, else at the end.
    // False when the table could not take the row.
    virtual bool add(const QString& fullName, int beforeKey) = 0;

    // Deletes the row with `key`; false when there is none or the delete fails.
    virtual bool remove(int key) = 0;

    // The index in entries() of the current row; -1 when there is none.
    virtual int currentIndex() const = 0;

    // Exchanges the files (FileID, Filename, Path, FileDate, FileSize, StorageMethod,
    // and the extension and kind derived from the name) of the rows at `index` and
    // `otherIndex`; keys stay with their positions. The row at `otherIndex` becomes
    // current. False when the swap failed.
    virtual bool swapFiles(int index, int otherIndex) = 0;
};

}  // namespace orvia
