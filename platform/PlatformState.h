#pragma once

namespace orvia {

// Process-wide facts the system keeps about this program.
namespace PlatformState {

// Whether a screen saver is running: set while the full-screen window is the active
// screen saver, so that other parts of the program (and tests) can see it.
void SetScreenSaverRunning(bool running);
bool ScreenSaverRunning();

}  // namespace PlatformState

}  // namespace orvia
