#include "platform/UserFolders.h"

#include "platform/PlatformLog.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace orvia::UserFolders {

namespace {

QString withSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/')) {
        return folder;
    }
    return folder + u'/';
}

QString standardOr(QStandardPaths::StandardLocation location, const QString& fallbackName) {
    const QString home = QDir::homePath();
    const QString standard = QStandardPaths::writableLocation(location);
    // Without a configured user folder Qt answers with the home folder itself.
    if (!standard.isEmpty() && QDir::cleanPath(standard) != QDir::cleanPath(home)) {
        return withSlash(standard);
    }
    return withSlash(home + u'/' + fallbackName);
}

// Creates `folder` with mode 0700 when missing and checks that it is ours alone.
bool isPrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcFolders) << "cannot create" << folder << strerror(errno);
        return false;
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        qCWarning(lcFolders) << "refusing temporary folder not owned by this user:" << folder;
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        qCWarning(lcFolders) << "cannot make" << folder << "private:" << strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

QString LocalAppData() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString CommonCache() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) +
           QStringLiteral("Dovrel/Common/Cache/");
}

QString WindowsFolder() {
    return LocalAppData() + QStringLiteral("orvia/windows/");
}

QString PrivateTemp() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder;
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        folder = withSlash(runtime) + QStringLiteral("orvia");
    } else {
        const QString temp = qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"));
        folder = withSlash(temp) + QStringLiteral("orvia-%1").arg(::getuid());
    }
    return isPrivateFolder(folder) ? withSlash(folder) : QString();
}

QString Pictures() {
    return standardOr(QStandardPaths::PicturesLocation, QStringLiteral("Pictures"));
}

QString Documents() {
    return standardOr(QStandardPaths::DocumentsLocation, QStringLiteral("Documents"));
}

QString ProgramFolder() {
    return withSlash(QCoreApplication::applicationDirPath());
}

}  // namespace orvia::UserFolders
