#pragma once

#include "saver/library/FavoritesTable.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace orvia::test {

// An in-memory favorites table. Names in `rejected` stand for files the attribute
// and ignore rules refuse, so they get no row, as in the real table.
class FavoritesTableFake final : public FavoritesTable {
public:
    QSet<QString> rejected;
    int current = -1;
    bool failSwaps = false;

    QList<FavoriteRow> entries() const override { return rows_; }
    bool contains(const QString& folder, const QString& fileName) const override {
        return std::any_of(rows_.begin(), rows_.end(),
                           [&](const FavoriteRow& row) { return row.folder == folder && row.fileName == fileName; });
    }
    void clear() override {
        rows_.clear();
        current = -1;
    }
    bool add(const QString& fullName, int beforeKey) override {
        if (rejected.contains(fullName)) {
            return true;
        }
        const qsizetype nameStart = fullName.lastIndexOf(u'/') + 1;
        QString folder = fullName.left(nameStart);
        folder.chop(folder.endsWith(u'/') ? 1 : 0);
        const FavoriteRow row{nextKey_++, folder, fullName.mid(nameStart)};
        const qsizetype before = indexOfKey(beforeKey);
        rows_.insert(before < 0 ? rows_.size() : before, row);
        return true;
    }
    bool remove(int key) override {
        const qsizetype index = indexOfKey(key);
        if (index < 0) {
            return false;
        }
        rows_.removeAt(index);
        return true;
    }
    int currentIndex() const override { return current; }
    bool swapFiles(int index, int otherIndex) override {
        if (failSwaps) {
            return false;
        }
        std::swap(rows_[index].folder, rows_[otherIndex].folder);
        std::swap(rows_[index].fileName, rows_[otherIndex].fileName);
        current = otherIndex;
        return true;
    }

    // Full names in table order, for comparisons.
    QStringList names() const {
        QStringList names;
        for (const FavoriteRow& row : rows_) {
            names << (row.folder.isEmpty() ? row.fileName : row.folder + u'/' + row.fileName);
        }
        return names;
    }

private:
    qsizetype indexOfKey(int key) const {
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            if (rows_[i].key == key) {
                return i;
            }
        }
        return -1;
    }

    QList<FavoriteRow> rows_;
    int nextKey_ = 1;
};

}  // namespace orvia::test
