#pragma once

#include "saver/settings/FolderKind.h"

#include <QString>

// Where the program finds its own files, the user's data and its caches. Every
// folder is returned with a trailing "/"; an empty text means there is none.
namespace orvia {

// Where the program is installed when no launcher tells otherwise.
inline const QString kInstalledProgramFolder = QStringLiteral(ORVIA_INSTALLED_PROGRAM_DIR);

// The values GetFolder depends on that the settings own: the program folder fixed
// at start (see ResolveProgramFolder) and the current `DataPath`, which is read at
// every use so that a changed data folder counts at once.
struct FolderContext {
    QString programFolder;
    QString dataPath;
};

QString GetFolder(FolderKind kind, const FolderContext& context);

// The program folder from the launcher's `OrviaDirectory` value. Without one, the
// running program's folder when the launcher lies beside it, else the installed
// program folder, which is then created silently when missing.
QString ResolveProgramFolder(const QString& orviaDirectory, const QString& runningFolder,
                             const QString& installedFolder = kInstalledProgramFolder);

// The data folders of this program and of the maker's two programs that may share
// theirs with it. Nothing is created.
QString DefaultOrviaDataFolder();
QString GetPindleDataFolder();
QString GetKestrovaDataFolder();

// Makes the common cache folder when missing, silently; false when it cannot be had.
bool EnsureCommonCacheFolder(const FolderContext& context);

}  // namespace orvia
