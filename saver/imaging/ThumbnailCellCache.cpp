#include "saver/imaging/ThumbnailCellCache.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvia {

QString ThumbnailCellCache::KeyFor(const QString& fileName, bool selected, bool greyed, QSize cellSize, int cellIndex) {
    QString key = QStringLiteral("%1-%2-%3-%4-%5")
                      .arg(fileName.toUpper(), selected ? QStringLiteral("S") : QStringLiteral("U"),
                           greyed ? QStringLiteral("G") : QStringLiteral("N"))
                      .arg(cellSize.width())
                      .arg(cellSize.height());
    if (cellIndex == 0 || cellIndex == 1) {
        key += QStringLiteral("-%1").arg(cellIndex);
    }
    return key;
}

ThumbnailCellCache::ThumbnailCellCache(int slotCount) : slots_(static_cast<size_t>(std::max(slotCount, 0))) {}

int ThumbnailCellCache::indexOf(const QString& key) const {
    const auto found = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& slot) { return slot.key == key; });
    return found == slots_.end() ? -1 : static_cast<int>(found - slots_.begin());
}

QImage ThumbnailCellCache::Find(const QString& key, QSize cellSize) {
    const int index = indexOf(key);
    if (index < 0) {
        return {};
    }
    Slot& slot = slots_[static_cast<size_t>(index)];
    if (slot.cell.size() != cellSize) {
        slot = {};
        return {};
    }
    return slot.cell;
}

void ThumbnailCellCache::Store(const QString& key, const QImage& cell) {
    if (slots_.empty() || key.isEmpty() || indexOf(key) >= 0) {
        return;
    }
    slots_[static_cast<size_t>(nextSlot_)] = Slot{key, cell};
    nextSlot_ = (nextSlot_ + 1) % slotCount();
}

void ThumbnailCellCache::Forget(const QString& fileName) {
    if (fileName.isEmpty()) {
        Clear();
        return;
    }
    // Every look of the file: selected or not, greyed or not, any size, with or without an index.
    static const QRegularExpression look(QStringLiteral("^-[SU]-[GN]-\\d+-\\d+(-\\d+)?$"));
    const QString prefix = fileName.toUpper();
    for (Slot& slot : slots_) {
        if (slot.key.startsWith(prefix) && look.match(QStringView(slot.key).mid(prefix.size())).hasMatch()) {
            slot = {};
        }
    }
}

void ThumbnailCellCache::Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    nextSlot_ = 0;
}

}  // namespace orvia
