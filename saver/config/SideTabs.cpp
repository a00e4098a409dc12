/*
 * Draws a tab bar on the left side whose tabs all have one fixed size. Each tab shows its icon
 * centred above a bold caption that is painted horizontally. SideTabWidget installs this bar and
 * sets the west position.
 */
#include "saver/config/SideTabs.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace orvia {

namespace {

constexpr QSize kTabSize{100, 60};
constexpr int kIconSize = 24;
constexpr int kCaptionPixels = 13;

}  // namespace

SideTabBar::SideTabBar(QWidget* parent) : QTabBar(parent) {
    QFont caption = font();
    caption.setPixelSize(kCaptionPixels);
    caption.setBold(true);
    setFont(caption);
    setIconSize(QSize(kIconSize, kIconSize));
}

QSize SideTabBar::tabSizeHint(int) const {
    // Every tab gets the same 100 by 60 size, whatever the length of its caption.
    return kTabSize;
}

void SideTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int index = 0; index < count(); ++index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        // The caption is drawn here by hand, so it stays upright on a west-side bar, where the
        // style's own drawing would turn it.
        const QRect area = option.rect.adjusted(4, 6, -4, -4);
        const QRect iconArea(area.center().x() - kIconSize / 2, area.top(), kIconSize, kIconSize);
        tabIcon(index).paint(&painter, iconArea);
        // Example: in a tab 60 pixels high starting at y 0, the area spans 6 to 55 and the icon
        // covers 6 to 29. The caption then starts at 31 and is 26 pixels high.
        const QRect captionArea(area.left(), iconArea.bottom() + 2, area.width(), area.bottom() - iconArea.bottom());
        painter.drawText(captionArea, Qt::AlignHCenter | Qt::AlignTop, tabText(index));
    }
}

SideTabWidget::SideTabWidget(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new SideTabBar(this));
    setTabPosition(QTabWidget::West);
}

}  // namespace orvia
