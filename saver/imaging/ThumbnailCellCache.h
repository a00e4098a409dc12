#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace orvia {

// Finished thumbnail cells by file and look, so that a visible cell is painted again
// with one copy. A fixed number of slots is filled in rotation: a new cell replaces the
// oldest one.
class ThumbnailCellCache {
public:
    static constexpr int kDefaultCount = 140;

    // The key of a cell: the file name in upper case, "S"elected or "U"nselected,
    // "G"reyed or "N"ot, and the cell size; the grid's first two cells add their index,
    // since they are drawn with an edge of their own.
    static QString KeyFor(const QString& fileName, bool selected, bool greyed, QSize cellSize, int cellIndex);

    // 0 slots turns the cache off.
    explicit ThumbnailCellCache(int slotCount = kDefaultCount);

    int slotCount() const { return static_cast<int>(slots_.size()); }
    // The cell stored under `key` when it has exactly `cellSize`; a stored cell of
    // another size is dropped and null returned.
    QImage Find(const QString& key, QSize cellSize);
    // Stores `cell` in the next slot unless `key` is already held.
    void Store(const QString& key, const QImage& cell);
    // Drops every look of `fileName`; an empty name drops everything.
    void Forget(const QString& fileName);
    void Clear();

private:
    struct Slot {
        QString key;  // empty when free
        QImage cell;
    };
    int indexOf(const QString& key) const;

    std::vector<Slot> slots_;
    int nextSlot_ = 0;
};

}  // namespace orvia
