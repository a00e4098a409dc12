#pragma once

#include <QString>

namespace orvia {

// What the tray launcher decides and stores, apart from its window: where the screen
// saver is, whether it is the default one, switching screen saving on and off, the
// launcher's own registry values, starting the screen saver and removing it. Messages
// go through the dialog service.
class Launcher {
public:
    // `launcherFile` is the launcher's own program file; its folder is the program folder
    // the screen saver and the screen-saver host are looked for in.
    explicit Launcher(QString launcherFile);

    // The launcher's folder with a trailing "/".
    QString launcherFolder() const;
    // "Orvia Launcher " followed by the launcher file's product version ("?.?" without one).
    QString LauncherVersionText() const;

    // Trims blanks; a non-empty path gets a trailing "/" with `include`, loses one without.
    static QString fixpath(const QString& path, bool include);

    // "Screensaver_Location" when it names an existing file, else "orvia.scr" in the
    // Windows folder when it is there, else "Orvia.scr" beside the launcher (the program
    // folder holds both programs); the Windows folder's name when none exists.
    QString LocateScreenSaverFile() const;
    static bool IsScreenSaveActive();
    static bool IsDefaultScreenSaver(const QString& path);
    // Names `path` as the default screen saver in system.ini and the registry, then
    // switches screen saving on; failures of the switch are ignored.
    static void MakeDefaultScreenSaver(const QString& path);
    // Switches screen saving on or off; on also installs the screen-saver host's
    // autostart entry, which starts the screen saver when the desktop is idle.
    void setEnabledStatus(bool on) const;
    // Whether the menu offers "Enable Screen Saver" rather than "Disable Screen Saver":
    // unless screen saving is on and this screen saver is the default one.
    bool OffersEnable() const;
    // "Enable Screen Saver" (on) and "Disable Screen Saver" (off). Disabling leaves the
    // default screen saver alone.
    void EnableClick(bool on) const;

    // The stored "LaunchVersion" differs from this launcher's version text.
    bool IsFirstRunOfThisVersion() const;
    // Stores the launcher's folder and version; failures are shown.
    void writereg() const;
    // The autostart entry of the screen-saver host (orvia-host beside the launcher),
    // which starts the screen saver once the desktop has been idle long enough; a
    // failure is logged.
    void InstallScreenSaverHost() const;

    // "Screen Saver Now!" (`configure` off, "/S") and "Configure Orvia!" (on, "/C"): warns
    // when the screen saver file is missing; a failed start is not reported.
    void LaunchScreenSaver(bool configure) const;
    // Starts the screen saver with "/C" without looking for it first.
    void StartConfiguration() const;

    // The Run value "OrviaTray" reads non-empty.
    static bool IsTrayAutoRunSet();
    static void RemoveTrayAutoRun();

    // "/UNINSTALL": removes the autorun, the default-screen-saver naming and the screen
    // saver's files, of these only those inside the user's own data and settings (the
    // program folder belongs to the package manager). Any failure ends it with a message.
    void RemoveScreenSaverFiles() const;

private:
    void startScreenSaver(const QString& file, const QString& switchText) const;
    bool isUserOwnFile(const QString& file) const;

    QString launcherFile_;
};

}  // namespace orvia
