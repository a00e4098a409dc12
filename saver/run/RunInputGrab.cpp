#include "saver/run/RunInputGrab.h"

#include "saver/run/RunLog.h"

#include <QWidget>
#include <QWindow>

namespace orvia {

namespace {

constexpr int kRetryIntervalMs = 50;
constexpr int kAttempts = 40;  // two seconds

}  // namespace

RunInputGrab::RunInputGrab(QWidget& window) : QObject(&window), window_(window) {
    retry_.setInterval(kRetryIntervalMs);
    connect(&retry_, &QTimer::timeout, this, &RunInputGrab::tryTake);
}

void RunInputGrab::take() {
    window_.grabKeyboard();
    attemptsLeft_ = kAttempts;
    tryTake();
}

void RunInputGrab::tryTake() {
    QWindow* handle = window_.windowHandle();
    const bool keyboard = handle && handle->setKeyboardGrabEnabled(true);
    const bool pointer = handle && handle->setMouseGrabEnabled(true);
    held_ = keyboard && pointer;
    if (held_ || --attemptsLeft_ <= 0) {
        retry_.stop();
        if (!held_) {
            qCInfo(lcRun) << "the display does not grant the keyboard and pointer grabs";
        }
        return;
    }
    retry_.start();
}

void RunInputGrab::release() {
    retry_.stop();
    window_.releaseKeyboard();
    if (QWindow* handle = window_.windowHandle()) {
        handle->setMouseGrabEnabled(false);
    }
    held_ = false;
}

}  // namespace orvia
