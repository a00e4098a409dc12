#include "launcher/TrayMenu.h"

#include "launcher/LauncherArt.h"
#include "launcher/TrayMenuStyle.h"

#include <QPainter>

namespace orvia {

TrayMenu::TrayMenu(bool ownerDrawn, QWidget* parent) : QMenu(parent), ownerDrawn_(ownerDrawn) {
    if (ownerDrawn_) {
        // The menu owns its style, which outlives the menu's widget part.
        auto* style = new TrayMenuStyle;
        style->setParent(this);
        setStyle(style);
    }
}

void TrayMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    if (ownerDrawn_) {
        // The bar goes over the items, as the last item's drawing finishes the menu.
        QPainter canvas(this);
        LauncherArt::DrawBar(canvas);
    }
}

}  // namespace orvia
