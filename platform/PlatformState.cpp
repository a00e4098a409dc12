#include "platform/PlatformState.h"

#include <atomic>

namespace orvia::PlatformState {

namespace {

std::atomic<bool> screenSaverRunning{false};

}  // namespace

void SetScreenSaverRunning(bool running) {
    screenSaverRunning = running;
}

bool ScreenSaverRunning() {
    return screenSaverRunning;
}

}  // namespace orvia::PlatformState
