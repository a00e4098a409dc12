#include "saver/settings/Folders.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "common/SpecialFolders.h"
#include "platform/UserFolders.h"
#include "saver/settings/SettingsLog.h"

#include <QDir>

namespace orvia {

namespace {

const QString kLauncherFileName = QStringLiteral("OrviaPilot.exe");

// The user's cache area, else the temporary folder, else the data folder: the
// caches must go somewhere the user may write.
QString commonCacheFolder(const FolderContext& context) {
    const QString cache = UserFolders::CommonCache();
    // Without a cache area the platform answers with the bare relative sub-path.
    if (QDir::isAbsolutePath(cache)) {
        return cache;
    }
    const QString temp = TempFolder();
    return temp.isEmpty() ? IncludeSlash(context.dataPath) : temp;
}

QString picturesFolder(const FolderContext& context) {
    const QString pictures = PicturesFolder();
    return DirectoryExistsSafe(pictures) ? pictures : IncludeSlash(context.dataPath);
}

// Callers write into the Windows folder (the wallpaper bitmap, profile files)
// expecting it to be there, as it always is on Windows.
QString windowsFolder() {
    const QString folder = UserFolders::WindowsFolder();
    if (!EnsureFolder(folder, false)) {
        qCWarning(lcDataFolders) << "cannot create the Windows folder" << folder;
    }
    return folder;
}

}  // namespace

QString GetFolder(FolderKind kind, const FolderContext& context) {
    switch (kind) {
    case FolderKind::Program: return IncludeSlash(context.programFolder);
    case FolderKind::CommonCache: return commonCacheFolder(context);
    case FolderKind::Data: return IncludeSlash(context.dataPath);
    case FolderKind::Current: return IncludeSlash(QDir::currentPath());
    case FolderKind::Windows: return windowsFolder();
    case FolderKind::Temporary: return TempFolder();
    case FolderKind::Pictures: return picturesFolder(context);
    case FolderKind::Wallpaper: return IncludeSlash(context.programFolder) + QStringLiteral("Wallpaper/");
    case FolderKind::Frames: return IncludeSlash(context.programFolder) + QStringLiteral("Frames/");
    }
    return {};
}

QString ResolveProgramFolder(const QString& orviaDirectory, const QString& runningFolder,
                             const QString& installedFolder) {
    if (!orviaDirectory.trimmed().isEmpty()) {
        return IncludeSlash(orviaDirectory);
    }
    const QString running = IncludeSlash(runningFolder);
    if (FileExistsSafe(running + kLauncherFileName)) {
        return running;
    }
    const QString installed = IncludeSlash(installedFolder);
    if (!EnsureFolder(installed, false)) {
        qCWarning(lcDataFolders) << "cannot create the program folder" << installed;
    }
    return installed;
}

QString DefaultOrviaDataFolder() {
    return MakerDataFolder(QStringLiteral("Orvia"), false);
}

QString GetPindleDataFolder() {
    return MakerDataFolder(QStringLiteral("Pindle Manager"), false);
}

QString GetKestrovaDataFolder() {
    return MakerDataFolder(QStringLiteral("Kestrova"), false);
}

bool EnsureCommonCacheFolder(const FolderContext& context) {
    const QString cache = GetFolder(FolderKind::CommonCache, context);
    if (EnsureFolder(cache, false)) {
        return true;
    }
    qCWarning(lcDataFolders) << "cannot create the common cache folder" << cache;
    return false;
}

}  // namespace orvia
