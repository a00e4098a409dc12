#include "launcher/TrayWait.h"

namespace orvia {

TrayWait::TrayWait(std::function<bool()> available, std::chrono::milliseconds patience,
                   std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), available_(std::move(available)), patience_(patience) {
    poll_.setInterval(interval);
    connect(&poll_, &QTimer::timeout, this, [this] {
        waited_ += poll_.intervalAsDuration();
        check();
    });
}

void TrayWait::start() {
    waited_ = std::chrono::milliseconds(0);
    check();
}

void TrayWait::check() {
    if (available_()) {
        poll_.stop();
        emit trayFound();
    } else if (waited_ >= patience_) {
        poll_.stop();
        emit noTray();
    } else if (!poll_.isActive()) {
        poll_.start();
    }
}

}  // namespace orvia
