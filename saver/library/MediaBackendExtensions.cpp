#include "saver/library/MediaBackendExtensions.h"

#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "saver/library/LibraryLog.h"
#include "saver/library/MciExtensions.h"

#include <QDir>

namespace orvia {

namespace {

// The name the back end's driver goes by in system.ini [MCI32].
const QString kDriverName = QStringLiteral("gstreamer");

QString playerKeyOf(const QString& extension) {
    return MciExtensions::kPlayerExtensionsKey + QStringLiteral("\\.") + extension;
}

void registerEverydayExtensions(const QString& winIni) {
    if (ProfileFile::sectionNames(winIni).contains(MciExtensions::kExtensionsSection, Qt::CaseInsensitive)) {
        return;
    }
    QList<QPair<QString, QString>> entries;
    for (const QString& extension : MediaBackendExtensions::everydayExtensions()) {
        entries.append({extension, MediaBackendExtensions::handlerName()});
    }
    if (!ProfileFile::writeSection(winIni, MciExtensions::kExtensionsSection, entries)) {
        qCWarning(lcMci) << "cannot write" << MciExtensions::kExtensionsSection << "to" << winIni;
    }
}

void registerFurtherExtensions(RegistryStore& registry) {
    for (const QString& extension : MediaBackendExtensions::furtherExtensions()) {
        const QString key = playerKeyOf(extension);
        if (registry.readValue(RegistryRoot::LocalMachine, key, MciExtensions::kHandlerValue)) {
            continue;
        }
        if (!registry.writeString(RegistryRoot::LocalMachine, key, MciExtensions::kHandlerValue,
                                  MediaBackendExtensions::handlerName())) {
            qCWarning(lcMci) << "cannot register the handler of" << extension;
        }
    }
}

void registerDriver(const QString& systemIni) {
    const QString& handler = MediaBackendExtensions::handlerName();
    if (!ProfileFile::readString(systemIni, MciExtensions::kDriversSection, handler).isEmpty()) {
        return;
    }
    if (!ProfileFile::writeString(systemIni, MciExtensions::kDriversSection, handler, kDriverName)) {
        qCWarning(lcMci) << "cannot write" << MciExtensions::kDriversSection << "to" << systemIni;
    }
}

}  // namespace

const QString& MediaBackendExtensions::handlerName() {
    static const QString name = QStringLiteral("MPEGVideo");
    return name;
}

const QStringList& MediaBackendExtensions::everydayExtensions() {
    // Played by the plug-ins of a usual desktop installation (base, good and libav).
    static const QStringList extensions{
        "wav", "mp3",  "ogg", "oga", "opus", "flac", "m4a", "aac", "mka",
        "ogv", "webm", "mkv", "mp4", "m4v",  "mov",  "avi", "mpg", "mpeg",
    };
    return extensions;
}

const QStringList& MediaBackendExtensions::furtherExtensions() {
    // Containers and codecs that also need the bad and ugly plug-ins, or are rarely met.
    static const QStringList extensions{
        "wma", "wmv", "asf", "flv", "3gp",  "3g2", "mpe", "m2v", "mp2", "mpa",  "ts",   "m2ts",
        "mts", "vob", "dv",  "mxf", "ac3",  "amr", "ape", "wv",  "aif", "aiff", "aifc", "au",
        "snd", "spx", "caf", "mid", "midi", "rmi", "mod", "s3m", "xm",  "it",   "rm",   "rmvb",
    };
    return extensions;
}

void MediaBackendExtensions::registerWith(const QString& windowsFolder, RegistryStore& registry) {
    // The profile functions never create folders; the Windows folder is ours to make.
    if (!QDir().mkpath(windowsFolder)) {
        qCWarning(lcMci) << "cannot create" << windowsFolder;
        return;
    }
    registerEverydayExtensions(windowsFolder + MciExtensions::kWinIni);
    registerFurtherExtensions(registry);
    registerDriver(windowsFolder + MciExtensions::kSystemIni);
}

}  // namespace orvia
