#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace orvia {

// Tabs down the left side, each 100 by 60 pixels with its picture above its bold,
// upright caption.
class SideTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit SideTabBar(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
};

class SideTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit SideTabWidget(QWidget* parent = nullptr);
};

}  // namespace orvia
