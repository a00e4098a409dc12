#include "saver/startup/ProgramWindows.h"

#include "saver/config/TfrmMain.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/TdlgScreenSaver.h"

namespace orvia {

// The configuration run creates the configuration window first; a screen-saver run
// the full-screen window, which is then the main window.
ProgramWindows::ProgramWindows(RunMode runMode, bool uninstall, RegistryStore& registry) : runMode_(runMode) {
    if (runMode == RunMode::Configure) {
        frmMain_ = std::make_unique<TfrmMain>(runMode, uninstall, registry);
        createDataModule();
        screenSaver_ = std::make_unique<TdlgScreenSaver>();
    } else {
        screenSaver_ = std::make_unique<TdlgScreenSaver>();
        frmMain_ = std::make_unique<TfrmMain>(runMode, uninstall, registry);
        createDataModule();
    }
    screenSaver_->attachEngine(engine(), *frmMain_);
    engine().attachScreenSaver(*screenSaver_);
}

ProgramWindows::~ProgramWindows() = default;

SlideshowEngine& ProgramWindows::engine() {
    return frmMain_->engine();
}

void ProgramWindows::createDataModule() {
    dmTempDB_ = std::make_unique<TdmTempDB>(frmMain_->settings(), frmMain_->mediaFormats());
    frmMain_->attachDataModule(*dmTempDB_);
}

void ProgramWindows::showMainWindow() {
    if (runMode_ == RunMode::Configure) {
        frmMain_->show();
    } else {
        screenSaver_->show();
    }
}

}  // namespace orvia
