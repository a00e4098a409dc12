#pragma once

#include <QSize>
#include <optional>

namespace orvia {

// The size the viewer windows of a run share: the first opens at 600 x 520, each later
// one at the size the last one closed with. It is not kept between runs.
class TfrmNewWindowSize {
public:
    static constexpr QSize kFirstSize{600, 520};
    // A side of this many pixels or less is not applied.
    static constexpr int kSmallestSide = 100;

    // The size a new window is given, if any.
    std::optional<QSize> sizeToApply() const;
    void windowClosedAt(QSize size) { remembered_ = size; }
    QSize remembered() const { return remembered_; }

private:
    QSize remembered_ = kFirstSize;
};

}  // namespace orvia
