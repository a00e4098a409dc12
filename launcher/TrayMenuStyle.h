#pragma once

#include <QProxyStyle>

namespace orvia {

// How the tray menu draws its text items: each item is as wide as its caption plus
// the side bar's margin and a margin after the caption, filled from the margin to its right edge in the highlight
// colour when selected and the menu colour otherwise, with its caption on one line,
// vertically centred. Separators are drawn as the style draws them.
class TrayMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Where an item's fill and caption start, right of the side bar.
    static constexpr int kItemLeft = 25;
    // Room after the longest caption, so that its last letter never touches the menu's
    // edge, which is the screen's edge when the tray sits there.
    static constexpr int kItemRight = 8;

    TrayMenuStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

}  // namespace orvia
