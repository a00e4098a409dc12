#include "platform/TrayAutorun.h"

#include "platform/RegistryStore.h"

#include <QFile>
#include <QStandardPaths>

namespace orvia::TrayAutorun {

QString AutostartEntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/OrviaTray.desktop");
}

void Remove() {
    RegistryStore& store = RegistryStore::current();
    if (store.keyExists(RegistryRoot::CurrentUser, kRunKey)) {
        store.deleteValue(RegistryRoot::CurrentUser, kRunKey, kValueName);
    }
    QFile::remove(AutostartEntryPath());
}

}  // namespace orvia::TrayAutorun
