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

// Creates `folder` with mode 0700 when missing and checks that it is ours alone. A
// folder that someone else owns or could write into may hold files they planted, so
// it is refused rather than repaired; a relative name would be the current folder.
bool isPrivateFolder(const QString& folder) {
    if (!QDir::isAbsolutePath(folder)) {
        return false;
    }
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        qCDebug(lcFolders) << "cannot create" << folder << strerror(errno);
        return false;
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 077) != 0) {
        qCDebug(lcFolders) << "refusing temporary folder not private to this user:" << folder;
        return false;
    }
    return true;
}

QString usualPrivateTemp() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        return withSlash(runtime) + QStringLiteral("orvia");
    }
    const QString temp = qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"));
    return withSlash(temp) + QStringLiteral("orvia-%1").arg(::getuid());
}

// Under the user's cache folder, where nobody else can take the name first. The same
// folder for every process of the user, so that they still find each other's lock.
QString fallbackPrivateTemp() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache)) {
        return {};
    }
    return withSlash(cache) + QStringLiteral("orvia-temp");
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
    if (const QString usual = usualPrivateTemp(); isPrivateFolder(usual)) {
        return withSlash(usual);
    }
    const QString fallback = fallbackPrivateTemp();
    return isPrivateFolder(fallback) ? withSlash(fallback) : QString();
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
