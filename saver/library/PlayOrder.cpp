#include "saver/library/PlayOrder.h"

#include <algorithm>
#include <utility>

namespace orvia {

PlayOrder::PlayOrder(RandomSource random) : random_(std::move(random)) {}

void PlayOrder::build(const QList<int>& keys, int start, int method, bool selectedOnly) {
    const bool startInside = start >= 0 && start < keys.size();
    keys_.clear();
    switch (method) {
    case Reverse: {
        const int first = startInside ? start : static_cast<int>(keys.size()) - 1;
        for (int i = first; i >= 0; --i) {
            keys_.append(keys[i]);
        }
        break;
    }
    case Random: shuffleInto(keys); break;
    default: keys_ = keys.mid(startInside ? start : 0); break;
    }
    method_ = method;
    selectedOnly_ = selectedOnly;
    restart();
}

// Draws the remaining keys one at a time with equal chance; removing by swapping
// with the last key keeps every draw constant-time.
void PlayOrder::shuffleInto(QList<int> remaining) {
    keys_.reserve(remaining.size());
    while (!remaining.isEmpty()) {
        const int picked = random_(static_cast<int>(remaining.size()));
        keys_.append(remaining[picked]);
        std::swap(remaining[picked], remaining.last());
        remaining.removeLast();
    }
}

void PlayOrder::restart() {
    position_ = -1;
    rebuildMarked_ = false;
    methodMarked_ = false;
}

int PlayOrder::advance() {
    if (position_ + 1 >= keys_.size()) {
        return -1;
    }
    return keys_[++position_];
}

int PlayOrder::stepBack() {
    if (position_ <= 0) {
        return -1;
    }
    return keys_[--position_];
}

bool PlayOrder::moveTo(int key) {
    const qsizetype found = keys_.indexOf(key);
    if (found < 0) {
        return false;
    }
    position_ = static_cast<int>(found);
    return true;
}

void PlayOrder::setMethod(int method) {
    if (method != method_) {
        method_ = method;
        methodMarked_ = true;
    }
}

}  // namespace orvia
