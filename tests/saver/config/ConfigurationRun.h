#pragma once

#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "saver/config/TfrmMain.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/FileSource.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/settings/SettingsTable.h"

namespace orvia::test {

// The process as a new configuration run finds it: no flags left by an earlier window,
// no settings stored, and the build's program folder, which the tray launcher records.
inline void FreshConfigurationStart() {
    StartupFlags::Process() = StartupFlags{};
    RunFlags::Process() = RunFlags{};
    RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
    WriteRegString(kSettingsKey, QStringLiteral("OrviaDirectory"), QStringLiteral(ORVIA_PROGRAM_DIR "/"));
}

// The configuration window with its data module, created in the order of a configuration run.
struct ConfigurationRun {
    explicit ConfigurationRun(RunMode runMode = RunMode::Configure)
        : window(runMode, false, RegistryStore::current()), tables(window.settings(), window.mediaFormats()) {
        window.attachDataModule(tables);
    }
    FileSource& source() { return *window.engine().fileSource(); }

    TfrmMain window;
    TdmTempDB tables;
};

}  // namespace orvia::test
