#include "saver/settings/FavoritesFileType.h"

#include "platform/UserFolders.h"
#include "platform/WholeFile.h"
#include "saver/settings/SettingsLog.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace orvia {

namespace {

const QString kBookmarkClass = QStringLiteral("OrviaBookmark");

QString mimePackage() {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>Orvia Bookmark</comment>\n"
               "    <sub-class-of type=\"text/plain\"/>\n"
               "    <glob pattern=\"*.fvt\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(kFavoritesMimeType);
}

// The configuration switch comes first: the screen saver takes a first argument it
// does not know (a file name) as the order to start a run.
QString desktopEntry(const QString& programFile) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Orvia Configuration\n"
               "Comment=Configure the Orvia screen saver\n"
               "Exec=%1 /C %f\n"
               "MimeType=%2;\n"
               "NoDisplay=true\n"
               "Terminal=false\n")
        .arg(DesktopExecArgument(programFile), kFavoritesMimeType);
}

bool writeTextFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!WriteWholeFile(path, text.toUtf8(), error)) {
        qCWarning(lcFileType) << "cannot write" << path << error;
        return false;
    }
    return true;
}

// Runs a cache tool of the desktop on `folder` when it is installed; its absence is normal.
void refreshDesktopCache(const QString& tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        return;
    }
    QProcess process;
    process.start(program, {folder});
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        qCWarning(lcFileType) << tool << "failed on" << folder << process.errorString();
    }
}

}  // namespace

bool RegisterFavoritesFileType(RegistryStore& store, const QString& programFile, const QString& programFolder) {
    const bool classRegistered = RegisterBookmarkClass(store, programFile, programFolder);
    const bool desktopRegistered = InstallDesktopFileType(programFile);
    return classRegistered && desktopRegistered;
}

bool RegisterBookmarkClass(RegistryStore& store, const QString& programFile, const QString& programFolder) {
    const RegistryRoot root = RegistryRoot::ClassesRoot;
    RegistryStore::Batch batch(store);
    return store.writeString(root, kBookmarkClass, QString(), QStringLiteral("Orvia Bookmark")) &&
           store.writeString(root, kBookmarkClass + QStringLiteral("\\Shell\\Open\\Command"), QString(),
                             programFile + QStringLiteral(" \"%1\"")) &&
           store.writeString(root, kBookmarkClass + QStringLiteral("\\DefaultIcon"), QString(),
                             programFolder + QStringLiteral("Icons.DLL,5")) &&
           batch.commit();
}

bool InstallDesktopFileType(const QString& programFile) {
    const QString dataHome = UserFolders::LocalAppData();
    if (dataHome.isEmpty()) {
        return false;
    }
    const bool mimeWritten =
        writeTextFile(dataHome + QStringLiteral("mime/packages/orvia-favorites.xml"), mimePackage());
    const bool entryWritten =
        writeTextFile(dataHome + QStringLiteral("applications/orvia-config.desktop"), desktopEntry(programFile));
    if (mimeWritten) {
        refreshDesktopCache(QStringLiteral("update-mime-database"), dataHome + QStringLiteral("mime"));
    }
    if (entryWritten) {
        refreshDesktopCache(QStringLiteral("update-desktop-database"), dataHome + QStringLiteral("applications"));
    }
    return mimeWritten && entryWritten;
}

QString DesktopExecArgument(const QString& argument) {
    QString quoted;
    for (const QChar character : argument) {
        if (character == u'"' || character == u'`' || character == u'$' || character == u'\\') {
            quoted += u'\\';
        }
        quoted += character;
    }
    quoted.replace(u'%', QStringLiteral("%%"));
    // The entry file escapes backslashes once more, as in every string value.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

}  // namespace orvia
