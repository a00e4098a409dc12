#include "common/ScreenSaverSettings.h"

#include "common/RegistryRoutines.h"
#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "platform/UserFolders.h"

namespace orvia::ScreenSaverSettings {

namespace {

bool writeDesktopValue(const QString& name, const QString& value) {
    return RegistryStore::current().writeString(RegistryRoot::CurrentUser, kDesktopKey, name, value);
}

}  // namespace

QString SystemIniPath() {
    const QString windows = UserFolders::WindowsFolder();
    return windows.isEmpty() ? QString() : windows + QStringLiteral("system.ini");
}

bool IsScreenSaveActive() {
    return ReadRegString(kDesktopKey, kActiveValue) == QStringLiteral("1");
}

bool SetScreenSaveActive(bool on) {
    return writeDesktopValue(kActiveValue, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString DefaultScreenSaver() {
    const QString ini = SystemIniPath();
    return ini.isEmpty() ? QString() : ProfileFile::readString(ini, kBootSection, kProgramEntry);
}

bool IsDefaultScreenSaver(const QString& path) {
    const QString program = DefaultScreenSaver();
    return !program.isEmpty() && program.toUpper() == path.toUpper();
}

int TimeOutSeconds() {
    bool isNumber = false;
    const int seconds = ReadRegString(kDesktopKey, kTimeOutValue).trimmed().toInt(&isNumber);
    return isNumber && seconds >= 1 ? seconds : kDefaultTimeOutSeconds;
}

bool SetTimeOutSeconds(int seconds) {
    return writeDesktopValue(kTimeOutValue, QString::number(seconds));
}

}  // namespace orvia::ScreenSaverSettings
