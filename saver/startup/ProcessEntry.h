#pragma once

#include "saver/startup/CommandLine.h"

namespace orvia {

// What the screen saver program does from its start to its end, by run mode.
class ProcessEntry {
public:
    explicit ProcessEntry(const CommandLine& commandLine);

    // Runs the program and gives its exit status. `argc` and `argv` go to the
    // application object.
    int run(int& argc, char** argv);

private:
    int runWindows();

    RunMode runMode_;
    quint32 previewWindow_;
};

}  // namespace orvia
