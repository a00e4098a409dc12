#pragma once

#include <QString>

namespace orvia {

// The system's screen-saver settings as the tray launcher, the configuration and the
// screen-saver host (orvia-host) share them: whether screen saving is on, which program
// is the default screen saver, and after how many idle seconds it starts.
namespace ScreenSaverSettings {

inline const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");
inline const QString kActiveValue = QStringLiteral("ScreenSaveActive");
inline const QString kTimeOutValue = QStringLiteral("ScreenSaveTimeOut");
inline const QString kProgramEntry = QStringLiteral("SCRNSAVE.EXE");
inline const QString kBootSection = QStringLiteral("boot");
constexpr int kDefaultTimeOutSeconds = 600;

// "system.ini" in the Windows folder; empty when that folder cannot be had.
QString SystemIniPath();

// True only when "ScreenSaveActive" reads exactly "1".
bool IsScreenSaveActive();
// Writes "ScreenSaveActive" as "1" or "0"; false when it cannot be stored.
bool SetScreenSaveActive(bool on);

// "SCRNSAVE.EXE" of section "boot" of system.ini; empty when missing.
QString DefaultScreenSaver();
// Whether the default screen saver names `path`, compared in upper case (a path's short
// form is the path itself here).
bool IsDefaultScreenSaver(const QString& path);

// "ScreenSaveTimeOut" in seconds: the stored whole number when it is at least 1, else
// kDefaultTimeOutSeconds.
int TimeOutSeconds();
// Stores the time-out; false when it cannot be stored.
bool SetTimeOutSeconds(int seconds);

}  // namespace ScreenSaverSettings
}  // namespace orvia
