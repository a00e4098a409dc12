#pragma once

#include <QString>

namespace orvia {

// Something that keeps the screen saver away while the user is idle: a video player's
// inhibitor, a presentation in full screen, the X server's screen saver switched off.
class IdleInhibitor {
public:
    virtual ~IdleInhibitor() = default;

    // What keeps the screen saver away now, for the log; empty while nothing does.
    virtual QString inhibitedBy() = 0;
};

}  // namespace orvia
