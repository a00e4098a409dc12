#pragma once

#include <QImage>

namespace orvia {

// One frame of a transition from `start` to `end` at `progress` (0 = the start picture,
// 1 = the end picture), written into `out`. The three pictures have the same size and
// the format QImage::Format_RGB32; `out` is allocated by the caller and reused from
// frame to frame. `seed` fixes the pattern of the random effects, so a transition
// draws the same frames every time it is rendered with the same seed.
struct TransitionFrame {
    const QImage& start;
    const QImage& end;
    double progress;
    quint32 seed;
    QImage& out;
};

// Renders one frame of an effect; every effect draws exactly the start picture at
// progress 0 and exactly the end picture at progress 1.
using TransitionRenderer = void (*)(const TransitionFrame& frame);

}  // namespace orvia
