#pragma once

#include "platform/RegistryStore.h"
#include "saver/settings/SettingsEnvironment.h"
#include "saver/settings/TSettings.h"

namespace orvia {

// Loads the settings record from the registry key "SOFTWARE\Dovrel\Orvia" of the
// current user and saves it there. Reading never stops at a bad value: each value is
// read under its own guard and falls back to its default. Failures the user must know
// of are shown as message boxes.
class SettingsStore {
public:
    SettingsStore(RegistryStore& store, SettingsEnvironment environment);

    // The registry part of the start-up: reads every value (the extension lists only
    // when the stored Version is this release's), applies the rules between values,
    // reminds of updates and offers the "Daily Snapshot" folder in a configuration run,
    // and after a new release registers the favorites file type. False when the key
    // cannot be written; the record then has what could be read (nothing when the store
    // cannot be opened), with the machine rules applied. Only a configuration run says so,
    // and tells once of a damaged store that was replaced.
    bool load(TSettings& settings);

    // Writes every saved value of the record and the fixed values (DoReset,
    // Temperamental, Version, Screensaver_Location), after the program folder under
    // "SOFTWARE\Dovrel\Common", as one transaction. False when nothing was written.
    bool save(const TSettings& settings);

    const SettingsEnvironment& environment() const { return environment_; }

private:
    void reportUnwritableStore() const;
    void reportDamagedStore();
    bool storedVersionIsCurrent() const;
    void readValues(TSettings& settings, bool versionIsCurrent);
    void afterReading(TSettings& settings, bool versionIsCurrent);
    bool writeValues(const TSettings& settings);

    RegistryStore& store_;
    SettingsEnvironment environment_;
};

}  // namespace orvia
