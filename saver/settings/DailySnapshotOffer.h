#pragma once

#include "platform/RegistryStore.h"
#include "saver/settings/TSettings.h"

namespace orvia {

// The one-time offer to play the pictures that the "Daily Snapshot" product downloads:
// made when it was not made before, that product's output folder is known and is not
// the source folder already, and its program file exists. Yes makes that folder the
// source (folder source, without sub-folders). Either answer stores AskedAboutDSNP.
// True when the offer was made.
bool RunDailySnapshotOffer(TSettings& settings, RegistryStore& store);

}  // namespace orvia
