#include "common/SpecialFolders.h"

#include "common/FileRoutines.h"
#include "common/ProgramInfo.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace orvia {

namespace {

QString standardFolder(QStandardPaths::StandardLocation location) {
    const QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        return {};
    }
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

QString SpecialFolder(SpecialFolderId id) {
    switch (id) {
    case SpecialFolderId::Desktop: return standardFolder(QStandardPaths::DesktopLocation);
    case SpecialFolderId::Documents: return DocumentsFolder();
    case SpecialFolderId::Music: return standardFolder(QStandardPaths::MusicLocation);
    case SpecialFolderId::Videos: return standardFolder(QStandardPaths::MoviesLocation);
    case SpecialFolderId::AppData: return standardFolder(QStandardPaths::GenericConfigLocation);
    case SpecialFolderId::LocalAppData: return standardFolder(QStandardPaths::GenericDataLocation);
    case SpecialFolderId::Windows: return UserFolders::WindowsFolder();
    case SpecialFolderId::Pictures: return PicturesFolder();
    }
    return {};
}

QString LocalAppDataFolder(const QString& fallback) {
    const QString folder = UserFolders::LocalAppData();
    if (!folder.isEmpty()) {
        return folder;
    }
    return fallback.isEmpty() ? TempFolder() : fallback;
}

QString DocumentsFolder() {
    return UserFolders::Documents();
}

QString PicturesFolder() {
    return UserFolders::Pictures();
}

QString TempFolder() {
    return UserFolders::PrivateTemp();
}

QString MakerDataFolder(const QString& product, bool create) {
    const QString localData = UserFolders::LocalAppData();
    const QString folder =
        localData.isEmpty() ? ProgramFolder() : localData + QStringLiteral("Dovrel/") + product + u'/';
    if (create && !EnsureFolder(folder, false)) {
        return TempFolder();
    }
    return folder;
}

}  // namespace orvia
