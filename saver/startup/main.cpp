// Orvia.scr: the screen saver program.
#include "platform/IdleHook.h"
#include "saver/startup/CommandLine.h"
#include "saver/startup/ProcessEntry.h"

int main(int argc, char** argv) {
    orvia::IdleHook::PrepareEventDispatcher();
    return orvia::ProcessEntry(orvia::CommandLine::FromProcess(argc, argv)).run(argc, argv);
}
