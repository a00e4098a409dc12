#pragma once

#include "saver/settings/RunMode.h"

#include <memory>

namespace orvia {

class RegistryStore;
class SlideshowEngine;
class TdlgScreenSaver;
class TdmTempDB;
class TfrmMain;

// The three objects of a configuration or screen-saver run, created in the order that
// run creates them (the main window first) and wired together: the configuration
// window with its slideshow engine, the data module with the playlist tables, and the
// full-screen window.
class ProgramWindows {
public:
    ProgramWindows(RunMode runMode, bool uninstall, RegistryStore& registry);
    ~ProgramWindows();

    TfrmMain& frmMain() { return *frmMain_; }
    TdlgScreenSaver& screenSaver() { return *screenSaver_; }
    TdmTempDB& dmTempDB() { return *dmTempDB_; }
    SlideshowEngine& engine();

    // Shows the main window of the run mode: the configuration window, or the
    // full-screen window, which starts the run.
    void showMainWindow();

private:
    void createDataModule();

    RunMode runMode_;
    // Destroyed in the reverse order: the full-screen window first, since its event
    // filter on the whole application and its commands work on the configuration
    // window's engine; then the configuration window; last the data module, whose
    // tables both windows work on.
    std::unique_ptr<TdmTempDB> dmTempDB_;
    std::unique_ptr<TfrmMain> frmMain_;
    std::unique_ptr<TdlgScreenSaver> screenSaver_;
};

}  // namespace orvia
