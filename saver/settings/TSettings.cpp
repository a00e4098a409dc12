#include "saver/settings/TSettings.h"

#include "saver/settings/SettingsTable.h"

namespace orvia {

TSettings::TSettings() {
    SetTableDefaults(*this);
}

}  // namespace orvia
