#pragma once

#include "platform/RegistryStore.h"
#include "saver/settings/SettingsEnvironment.h"
#include "saver/settings/TSettings.h"

namespace orvia {

// Days after the last reminder before the next one.
inline constexpr int kUpdateReminderDays = 120;

// The reminder to look for new versions on the maker's web site, made at most once
// every four months in a configuration run. The first check stores today as
// LastSiteVisit; a later check more than 120 days on asks whether to visit the site,
// opens it on Yes, and clears LastSiteVisit so that the next start begins a new
// period. Keeps the record and the store in step.
void RunUpdateReminder(TSettings& settings, RegistryStore& store, const SettingsEnvironment& environment);

}  // namespace orvia
