/*
 * Turns the launcher's tray icon on or off. It does this by adding or removing the logon autorun
 * entry and starting the launcher, or by asking a running one to close. SetTrayIcon acts only when
 * the requested state differs from the autorun setting.
 */
#include "saver/config/TrayIconSwitch.h"

#include "platform/DialogService.h"
#include "platform/TrayAutorun.h"
#include "saver/config/ConfigLog.h"

#include <QFileInfo>
#include <QProcess>

namespace orvia {

TrayIconSwitch::TrayIconSwitch(QString launcherFile) : launcherFile_(std::move(launcherFile)) {}

bool TrayIconSwitch::IsSetToAutoRun() {
    return TrayAutorun::IsSet();
}

bool TrayIconSwitch::SetTrayIcon(bool on) const {
    if (on == IsSetToAutoRun()) {
        return on;
    }
    if (on) {
        return turnOn();
    }
    turnOff();
    return false;
}

bool TrayIconSwitch::turnOn() const {
    if (!QFileInfo(launcherFile_).isFile()) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("Your Orvia! Launcher, OrviaPilot.exe, cannot be located, please reinstall Orvia!"));
        return false;
    }
    QString error;
    // A failure to register autorun is only logged; the icon is still started and the call reports
    // on.
    if (!TrayAutorun::Install(launcherFile_, error)) {
        qCWarning(lcMain) << "the tray icon will not start at logon:" << error;
    }
    if (!QProcess::startDetached(launcherFile_, {})) {
        qCWarning(lcMain) << "could not start" << launcherFile_;
    }
    return true;
}

void TrayIconSwitch::turnOff() const {
    if (!TrayAutorun::Remove()) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("Error encountered whilst removing Orvia! from your start up group!"));
        return;
    }
    // The launcher started with "/KILL" closes a running one.
    if (!QProcess::startDetached(launcherFile_, {QStringLiteral("/KILL")})) {
        // Autorun is already removed at this point, so only the running icon is left, and the user
        // is told how to close it.
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("The Orvia Tray icon will be removed the next time you restart Windows.  You can "
                                   "also remove the icon now by right-clicking it and selecting 'Close'."));
    }
}

}  // namespace orvia
