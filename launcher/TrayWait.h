#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace orvia {

// Waits a little for a system tray: at login the desktop's panel may come up after the
// programs it starts. Reports once, found or not.
class TrayWait : public QObject {
    Q_OBJECT
public:
    // `available` tells whether a tray is there now; it is asked every `interval` until
    // `patience` has passed.
    TrayWait(std::function<bool()> available, std::chrono::milliseconds patience, std::chrono::milliseconds interval,
             QObject* parent = nullptr);

    // Asks at once, then on the timer.
    void start();

signals:
    void trayFound();
    void noTray();

private:
    void check();

    std::function<bool()> available_;
    std::chrono::milliseconds patience_;
    QTimer poll_;
    std::chrono::milliseconds waited_{0};
};

}  // namespace orvia
