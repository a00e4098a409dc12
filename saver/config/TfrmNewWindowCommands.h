#pragma once

#include "saver/library/MediaKind.h"

namespace orvia {

// Which of a viewer window's toolbar commands the file it shows offers.
struct TfrmNewWindowCommands {
    bool zoom = false;      // zoom in and out: pictures and videos
    bool wrap = false;      // wrap text: text files
    bool media = false;     // rewind, fast forward, play, pause, stop, loop and the position bar: sounds and videos
    bool bookmark = false;  // adding to the favorites list: not while that list is the source

    // `sourceMode` is the setting Mode (3 folder, 4 favorites list).
    static TfrmNewWindowCommands of(TMediaKind kind, int sourceMode);
};

}  // namespace orvia
