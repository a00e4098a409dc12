#include "saver/run/DesktopPlacement.h"

namespace orvia {

namespace {

constexpr int kFullScreenDisplay = 1;

QRect VirtualDesktop(const QList<QRect>& screens) {
    QRect desktop;
    for (const QRect& screen : screens) {
        desktop = desktop.united(screen);
    }
    return desktop;
}

}  // namespace

DesktopPlacement PositionOnDesktop(const QList<QRect>& screens, int primary, bool forRun, int displayMode,
                                   int holderHeight) {
    DesktopPlacement placement;
    if (screens.size() <= 1) {
        placement.maximise = true;
        return placement;
    }
    placement.window = VirtualDesktop(screens);
    if (forRun && displayMode == kFullScreenDisplay) {
        const QRect& main = screens.at(primary >= 0 && primary < screens.size() ? primary : 0);
        // The view's position is within the window, which starts at the desktop's left.
        placement.viewRect = QRect(main.left() - placement.window.left(), 0, main.width(), holderHeight);
    }
    return placement;
}

}  // namespace orvia
