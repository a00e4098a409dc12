#pragma once

#include <QPoint>

namespace orvia {

// The state a run shares between the full-screen window, the slideshow, the file
// display and the transitions. All flags start cleared unless noted.
struct RunFlags {
    // The full-screen window.
    bool running = false;                   // the full-screen window is the active screen saver
    bool configurationOpen = false;         // the configuration window is shown on top of a run
    bool configurationInteractive = false;  // that window may ask questions as in the configuration run
    bool popupOpen = false;                 // the pop-up menu was opened; mouse moves do not end the run
    QPoint startPoint;                      // the pointer's screen position when the run started

    // The slideshow and the file loads.
    bool slideshowActive = false;
    bool loading = false;              // a file load is in progress
    bool loadCancelRequested = false;  // the load in progress must stop
    bool fileDone = false;             // a file finished loading during the slideshow; for the idle handler
    bool reloadPending = false;        // a load was refused while busy; to be repeated
    bool showPending = false;          // the configuration window wants the current file shown
    bool mediaFinished = true;         // no playing media the slideshow must wait for
    bool navigationUsed = false;       // the next file comes from a user step: no transition
    bool previousPending = false;      // a user step asked for during a transition
    bool nextPending = false;
    bool pausePending = false;      // pause asked for while a file loaded: swallow the coming tick
    bool dialogFree = true;         // no modal dialog of the configuration window is open
    bool fastAdvance = false;       // the shown file failed or was skipped: go on after 100 ms
    bool fileShown = false;         // at least one file was shown since the program started
    bool wallpaperChanged = false;  // the run changed the wallpaper once already

    // The flags of this process.
    static RunFlags& Process();
};

}  // namespace orvia
