#pragma once

namespace orvia {

// The process-wide flags of start-up and closing, shared by the configuration
// window, the full-screen window and the idle handler.
struct StartupFlags {
    bool firstShow = true;            // cleared by the first Setup
    bool initialising = true;         // cleared when SetupApplicationDisplay starts
    bool displayInitialised = false;  // set when SetupApplicationDisplay ends
    bool terminateRequest = false;    // the idle handler ends the program
    bool closing = false;             // the configuration window is closing
    bool closedByButton = false;      // the configuration window was closed by OK or Cancel

    // The flags of this process.
    static StartupFlags& Process();
};

}  // namespace orvia
