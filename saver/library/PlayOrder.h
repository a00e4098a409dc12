#pragma once

#include <QList>

#include <functional>
#include <utility>

namespace orvia {

// The keys a slideshow plays, in the order it plays them, and how far it got.
// The controller decides which keys take part; this class orders them and keeps
// the marks that say when the order has to be built again.
class PlayOrder {
public:
    enum Method { InOrder = 0, Reverse = 1, Random = 2 };

    // Gives a number in [0, bound); bound is at least 1.
    using RandomSource = std::function<int(int bound)>;

    explicit PlayOrder(RandomSource random);
    void setRandomSource(RandomSource random) { random_ = std::move(random); }

    // Orders `keys` (in display order) for `method`: in order from keys[start] to the
    // end, in reverse from keys[start] back to the first, at random all of them
    // shuffled. A start outside the keys means from the first key (in order) or from
    // the last (in reverse). The position goes back before the first key and both
    // marks are cleared.
    void build(const QList<int>& keys, int start, int method, bool selectedOnly);
    // Keeps the keys, goes back before the first one and clears both marks.
    void restart();

    // Takes the next key; -1 when there is none.
    int advance();
    // Takes the previous key; -1 (and no move) at the first key or before it.
    int stepBack();
    // Moves to `key` when it is in the order; false otherwise.
    bool moveTo(int key);

    bool atEnd() const { return position_ >= keys_.size() - 1; }
    int position() const { return position_; }
    const QList<int>& keys() const { return keys_; }

    int method() const { return method_; }
    // A different method sets the method mark; the order itself changes at the next build.
    void setMethod(int method);
    bool methodMarked() const { return methodMarked_; }

    void markRebuild() { rebuildMarked_ = true; }
    bool rebuildMarked() const { return rebuildMarked_; }

    // Whether the order was built from the selected rows only.
    bool selectedOnly() const { return selectedOnly_; }

private:
    void shuffleInto(QList<int> remaining);

    RandomSource random_;
    QList<int> keys_;
    int position_ = -1;
    int method_ = InOrder;
    bool methodMarked_ = false;
    bool rebuildMarked_ = false;
    bool selectedOnly_ = false;
};

}  // namespace orvia
