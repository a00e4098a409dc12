#pragma once

#include <QMenu>

namespace orvia {

// The tray icon's popup menu, drawn by the launcher itself: its items right of a grey
// side bar that carries the program's name.
class TrayMenu : public QMenu {
    Q_OBJECT
public:
    // `ownerDrawn` off leaves drawing to the desktop's style.
    explicit TrayMenu(bool ownerDrawn, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool ownerDrawn_;
};

}  // namespace orvia
