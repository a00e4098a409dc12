/*
 * Implements the launcher's decisions on top of the settings, registry, profile-file and autostart
 * helpers. Several methods throw OrviaError internally and catch it at the level of a single user
 * action, where it is logged or shown. The screen saver's location is resolved again on each call
 * through LocateScreenSaverFile, so every action sees the current files and registry.
 */
#include "launcher/Launcher.h"

#include "common/PathRoutines.h"
#include "common/ProgramInfo.h"
#include "common/RegistryRoutines.h"
#include "common/ScreenSaverSettings.h"
#include "launcher/LauncherLog.h"
#include "platform/AutostartEntry.h"
#include "platform/DialogService.h"
#include "platform/OrviaError.h"
#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "platform/TrayAutorun.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvia {

namespace {

const QString kOrviaKey = kMakerKey + QStringLiteral("Orvia");
const QString kCommonKey = kMakerKey + QStringLiteral("Common\\");

// A file lies inside `folder` (both resolved, so links cannot lead outside).
bool IsInside(const QString& file, const QString& folder) {
    // canonicalFilePath is empty for a missing path, so a file that does not exist is never inside
    // anything.
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    const QString resolvedFile = QFileInfo(file).canonicalFilePath();
    return !resolvedFolder.isEmpty() && !resolvedFile.isEmpty() &&
           resolvedFile.startsWith(resolvedFolder + QDir::separator());
}

void deleteIfThere(const QString& file) {
    // A missing file is not an error; only a failed removal throws.
    if (QFile::exists(file) && !QFile::remove(file)) {
        throw OrviaError(QStringLiteral("cannot delete %1").arg(file));
    }
}

}  // namespace

Launcher::Launcher(QString launcherFile) : launcherFile_(std::move(launcherFile)) {}

QString Launcher::launcherFolder() const {
    // absolutePath has no trailing slash; fixpath adds one.
    return fixpath(QFileInfo(launcherFile_).absolutePath(), true);
}

QString Launcher::LauncherVersionText() const {
    return QStringLiteral("Orvia Launcher ") + FileVersionText(launcherFile_, QStringLiteral("ProductVersion"));
}

// Blanks go at both ends here, also after a Linux path.
QString Launcher::fixpath(const QString& path, bool include) {
    const QString trimmed = path.trimmed();
    return include ? IncludeSlash(trimmed) : ExcludeSlash(trimmed);
}

QString Launcher::LocateScreenSaverFile() const {
    const QString stored = ReadRegString(kOrviaKey, QStringLiteral("Screensaver_Location"));
    // A stored location is used only if it still names an existing file.
    if (!stored.isEmpty() && QFileInfo(stored).isFile()) {
        return stored;
    }
    const QString inWindowsFolder = fixpath(UserFolders::WindowsFolder(), true) + QStringLiteral("orvia.scr");
    const QString besideLauncher = launcherFolder() + QStringLiteral("Orvia.scr");
    // The copy beside the launcher is used only when the Windows-folder copy is missing. Otherwise
    // the Windows-folder path is returned even if it does not exist, so callers check isFile
    // themselves.
    if (!QFileInfo(inWindowsFolder).isFile() && QFileInfo(besideLauncher).isFile()) {
        return besideLauncher;
    }
    return inWindowsFolder;
}

bool Launcher::IsScreenSaveActive() {
    return ScreenSaverSettings::IsScreenSaveActive();
}

bool Launcher::IsDefaultScreenSaver(const QString& path) {
    return ScreenSaverSettings::IsDefaultScreenSaver(path);
}

void Launcher::MakeDefaultScreenSaver(const QString& path) {
    // A path's short form is the path itself here.
    const QString ini = ScreenSaverSettings::SystemIniPath();
    // On a fresh system nothing has made the Windows folder yet.
    if (ini.isEmpty() || !QDir().mkpath(QFileInfo(ini).path()) ||
        !ProfileFile::writeString(ini, ScreenSaverSettings::kBootSection, ScreenSaverSettings::kProgramEntry, path)) {
        throw OrviaError(QStringLiteral("cannot write the default screen saver to system.ini"));
    }
    if (!RegistryStore::current().writeString(RegistryRoot::CurrentUser, ScreenSaverSettings::kDesktopKey,
                                              ScreenSaverSettings::kProgramEntry, path)) {
        throw OrviaError(QStringLiteral("cannot write the default screen saver to the registry"));
    }
    // Reached only after both writes succeeded; this failure is only a warning.
    if (!ScreenSaverSettings::SetScreenSaveActive(true)) {
        qCWarning(lcLauncher) << "screen saving could not be switched on";
    }
}

void Launcher::setEnabledStatus(bool on) const {
    if (!ScreenSaverSettings::SetScreenSaveActive(on)) {
        qCWarning(lcLauncher) << "screen saving could not be switched" << (on ? "on" : "off");
    }
    if (on) {
        // Switching off leaves the host's autostart entry in place.
        InstallScreenSaverHost();
    }
}

void Launcher::InstallScreenSaverHost() const {
    QString error;
    if (!AutostartEntry::WriteScreenSaverHost(launcherFolder(), error)) {
        qCWarning(lcLauncher) << "the screen-saver host will not start at login:" << error;
    }
}

bool Launcher::OffersEnable() const {
    // For example, with screen saving on and this file as the default this returns false, and the
    // menu shows "Disable Screen Saver".
    return !IsScreenSaveActive() || !IsDefaultScreenSaver(LocateScreenSaverFile());
}

void Launcher::EnableClick(bool on) const {
    if (on) {
        const QString screenSaver = LocateScreenSaverFile();
        // An existing default is not rewritten. A failed write is only logged, and screen saving
        // is still switched.
        if (!IsDefaultScreenSaver(screenSaver)) {
            try {
                MakeDefaultScreenSaver(screenSaver);
            } catch (const OrviaError& error) {
                qCWarning(lcLauncher) << "not made the default screen saver:" << error.message();
            }
        }
    }
    setEnabledStatus(on);
}

bool Launcher::IsFirstRunOfThisVersion() const {
    // The version text always starts with "Orvia Launcher ", so an empty stored value always
    // counts as a first run.
    RegistryStore::current().createKey(RegistryRoot::CurrentUser, kOrviaKey);
    return ReadRegString(kOrviaKey, QStringLiteral("LaunchVersion")) != LauncherVersionText();
}

void Launcher::writereg() const {
    try {
        // A failure here is shown and skips the Orvia key's writes.
        WriteRegString(kCommonKey, QStringLiteral("OrviaLauncher_Path"), launcherFolder());
    } catch (const OrviaError& error) {
        ShowMessage(MessageIcon::Error, error.message());
        return;
    }
    RegistryStore& store = RegistryStore::current();
    // The chain stops at the first failing step, and one warning covers all three.
    const bool stored =
        store.createKey(RegistryRoot::CurrentUser, kOrviaKey) &&
        store.writeString(RegistryRoot::CurrentUser, kOrviaKey, QStringLiteral("OrviaDirectory"), launcherFolder()) &&
        store.writeString(RegistryRoot::CurrentUser, kOrviaKey, QStringLiteral("LaunchVersion"), LauncherVersionText());
    if (!stored) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Registry Update Failed, using defaults"));
    }
}

void Launcher::LaunchScreenSaver(bool configure) const {
    const QString screenSaver = LocateScreenSaverFile();
    if (!QFileInfo(screenSaver).isFile()) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("Error encountered while launching Orvia!  The file, Orvia.scr, may be missing from "
                                   "your Windows directory!"));
        return;
    }
    startScreenSaver(screenSaver, configure ? QStringLiteral("/C") : QStringLiteral("/S"));
}

void Launcher::StartConfiguration() const {
    startScreenSaver(LocateScreenSaverFile(), QStringLiteral("/C"));
}

void Launcher::startScreenSaver(const QString& file, const QString& switchText) const {
    // Detached, so the screen saver does not depend on the launcher staying open.
    if (!QProcess::startDetached(file, {switchText})) {
        qCInfo(lcLauncher) << "could not start" << file << switchText;
    }
}

bool Launcher::IsTrayAutoRunSet() {
    return TrayAutorun::IsSet();
}

void Launcher::RemoveTrayAutoRun() {
    TrayAutorun::Remove();
}

bool Launcher::isUserOwnFile(const QString& file) const {
    // The program folder is checked first, so a program folder that lies under the user's data
    // folder still counts as not the user's own.
    if (IsInside(file, launcherFolder())) {
        return false;
    }
    return IsInside(file, UserFolders::LocalAppData()) ||
           IsInside(file, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

void Launcher::RemoveScreenSaverFiles() const {
    try {
        RemoveTrayAutoRun();
        AutostartEntry::Remove(AutostartEntry::kScreenSaverHost);
        const QString screenSaver = LocateScreenSaverFile();
        if (IsDefaultScreenSaver(screenSaver)) {
            // Naming an empty path clears the default screen saver only when it named this file.
            MakeDefaultScreenSaver(QString());
        }
        if (!isUserOwnFile(screenSaver)) {
            qCInfo(lcLauncher) << "left to the package manager:" << screenSaver;
            return;
        }
        const QFileInfo info(screenSaver);
        // For example, ".../Orvia.scr" gives the base ".../Orvia", and the calls below delete
        // "Orvia2.res", "Orvia.res" and then the .scr itself.
        const QString base = info.absolutePath() + u'/' + info.completeBaseName();
        deleteIfThere(base + QStringLiteral("2.res"));
        deleteIfThere(base + QStringLiteral(".res"));
        deleteIfThere(screenSaver);
    } catch (const OrviaError& error) {
        // Any throw above skips every step after it.
        qCWarning(lcLauncher) << "uninstall:" << error.message();
        ShowMessage(MessageIcon::Information, QStringLiteral("An error was encountered deleting screen saver files."));
    }
}

}  // namespace orvia
