#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace orvia {

// Holds the keyboard and the pointer of the whole display for the run's window, so that
// no input reaches another program while a run covers the screen, whatever the window
// manager's focus rules (or without one). The keys go to the window through Qt's
// keyboard grab, which still lets an open pop-up menu of the program have them; the
// pointer is held at the display only, so the window's buttons and view keep their own
// clicks.
class RunInputGrab : public QObject {
    Q_OBJECT
public:
    explicit RunInputGrab(QWidget& window);

    // Takes both grabs. The display grants them only to a window it shows, and a window
    // manager maps a new window a moment after Qt asks for it, so a refused grab is
    // tried again for a short while.
    void take();
    void release();
    // Both grabs were granted by the display.
    bool held() const { return held_; }

private:
    void tryTake();

    QWidget& window_;
    QTimer retry_;
    int attemptsLeft_ = 0;
    bool held_ = false;
};

}  // namespace orvia
