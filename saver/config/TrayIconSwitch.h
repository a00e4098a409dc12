#pragma once

#include <QString>

namespace orvia {

// Whether the tray launcher starts at logon ("Show Orvia icon in system tray"): the Run
// value "OrviaTray" with its autostart entry, and the running launcher started or
// closed to match. Messages go through the dialog service.
class TrayIconSwitch {
public:
    // `launcherFile`: OrviaPilot.exe in the program folder.
    explicit TrayIconSwitch(QString launcherFile);

    // The Run value reads non-empty.
    static bool IsSetToAutoRun();
    // Does nothing when `on` is already the state. On: stores the autorun and starts the
    // launcher, unless the launcher is missing, which is reported. Off: removes the
    // autorun and starts the launcher with "/KILL" to close a running one. The result is
    // the tray-icon state to remember: off when turning on failed.
    bool SetTrayIcon(bool on) const;

private:
    bool turnOn() const;
    void turnOff() const;

    QString launcherFile_;
};

}  // namespace orvia
