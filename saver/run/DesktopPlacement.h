#pragma once

#include <QList>
#include <QRect>
#include <optional>

namespace orvia {

// Where the full-screen window and its view go on the monitors.
struct DesktopPlacement {
    bool maximise = false;          // one monitor: the window is simply maximised
    QRect window;                   // several monitors: the whole virtual desktop
    std::optional<QRect> viewRect;  // the view's own place; none when it fills the window
};

// `screens` are the monitors' rectangles in desktop coordinates, `primary` the index of
// the primary one. With `viewKeepsToPrimary` (a run whose display mode shows one photo,
// not stretched across bezels) the view keeps to the primary monitor; otherwise it
// spans the whole desktop. `holderHeight` is the height of the view's holder in the window.
DesktopPlacement PositionOnDesktop(const QList<QRect>& screens, int primary, bool viewKeepsToPrimary, int holderHeight);

}  // namespace orvia
