#include "platform/TrayAutorun.h"

#include "platform/AutostartEntry.h"
#include "platform/RegistryStore.h"

namespace orvia::TrayAutorun {

QString AutostartEntryPath() {
    return AutostartEntry::Path(AutostartEntry::kTrayLauncher);
}

bool IsSet() {
    const std::optional<RegistryValue> value =
        RegistryStore::current().readValue(RegistryRoot::CurrentUser, kRunKey, kValueName);
    return value && value->kind == RegistryValue::Kind::String && !value->text.isEmpty();
}

bool Install(const QString& launcherFile, QString& error) {
    if (!RegistryStore::current().writeString(RegistryRoot::CurrentUser, kRunKey, kValueName, launcherFile)) {
        error = QStringLiteral("Cannot store the Run value %1").arg(kValueName);
        return false;
    }
    return AutostartEntry::Write(AutostartEntry::kTrayLauncher, QStringLiteral("Orvia tray icon"), launcherFile, {},
                                 error);
}

bool Remove() {
    RegistryStore& store = RegistryStore::current();
    const bool valueGone = !store.keyExists(RegistryRoot::CurrentUser, kRunKey) ||
                           store.deleteValue(RegistryRoot::CurrentUser, kRunKey, kValueName);
    const bool entryGone = AutostartEntry::Remove(AutostartEntry::kTrayLauncher);
    return valueGone && entryGone;
}

}  // namespace orvia::TrayAutorun
