#include "saver/settings/FormatSettings.h"

#include "saver/settings/SettingsTable.h"

namespace orvia {

FormatSettings::FormatSettings() {
    SetTableDefaults(*this);
}

}  // namespace orvia
