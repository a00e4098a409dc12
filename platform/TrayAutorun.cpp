#include "platform/TrayAutorun.h"

#include "platform/AutostartEntry.h"
#include "platform/RegistryStore.h"

namespace orvia::TrayAutorun {

QString AutostartEntryPath() {
    return AutostartEntry::Path(AutostartEntry::kTrayLauncher);
}

void Remove() {
    RegistryStore& store = RegistryStore::current();
    if (store.keyExists(RegistryRoot::CurrentUser, kRunKey)) {
        store.deleteValue(RegistryRoot::CurrentUser, kRunKey, kValueName);
    }
    AutostartEntry::Remove(AutostartEntry::kTrayLauncher);
}

}  // namespace orvia::TrayAutorun
