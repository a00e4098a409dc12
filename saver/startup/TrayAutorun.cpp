#include "saver/startup/TrayAutorun.h"

#include "common/RegistryRoutines.h"

#include <QFile>
#include <QStandardPaths>

namespace orvia::TrayAutorun {

QString AutostartEntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/OrviaTray.desktop");
}

void Remove() {
    DeleteRegValue(kRunKey, kValueName);
    QFile::remove(AutostartEntryPath());
}

}  // namespace orvia::TrayAutorun
