#include "saver/run/DesktopPlacement.h"

namespace orvia {

namespace {

QRect VirtualDesktop(const QList<QRect>& screens) {
    QRect desktop;
    for (const QRect& screen : screens) {
        desktop = desktop.united(screen);
    }
    return desktop;
}

}  // namespace

DesktopPlacement PositionOnDesktop(const QList<QRect>& screens, int primary, bool viewKeepsToPrimary,
                                   int holderHeight) {
    DesktopPlacement placement;
    if (screens.size() <= 1) {
        placement.maximise = true;
        return placement;
    }
    placement.window = VirtualDesktop(screens);
    if (viewKeepsToPrimary) {
        const QRect& main = screens.at(primary >= 0 && primary < screens.size() ? primary : 0);
        // The view's position is within the window, which starts at the desktop's left.
        placement.viewRect = QRect(main.left() - placement.window.left(), 0, main.width(), holderHeight);
    }
    return placement;
}

}  // namespace orvia
