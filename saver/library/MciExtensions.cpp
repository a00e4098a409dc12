#include "saver/library/MciExtensions.h"

#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "saver/library/LibraryLog.h"
#include "saver/library/MediaBackendExtensions.h"

namespace orvia {

MciExtensions::MciExtensions(QString windowsFolder, RegistryStore& registry)
    : windowsFolder_(std::move(windowsFolder)), registry_(registry) {}

const QString& MciExtensions::DetectMCISupportedFIles() {
    if (!detected_) {
        registerBackendOnce();
        QString list;
        for (const QString& key : ProfileFile::keyNames(windowsFolder_ + kWinIni, kExtensionsSection)) {
            list += QStringLiteral("*.") + key.toLower() + u';';
        }
        detected_ = list;
    }
    return *detected_;
}

int MciExtensions::registerMissing(const QStringList& masks) {
    registerBackendOnce();
    int registered = 0;
    for (const QString& mask : masks) {
        const QString extension = mask.startsWith(u'*') ? mask.mid(1) : mask;
        const QString handler = handlerOf(extension);
        if (handler.isEmpty() || !systemKnowsHandler(handler)) {
            continue;
        }
        const QString key = extension.startsWith(u'.') ? extension.mid(1) : extension;
        if (ProfileFile::writeString(windowsFolder_ + kWinIni, kExtensionsSection, key, handler)) {
            ++registered;
        } else {
            qCWarning(lcMci) << "cannot register" << key << "in" << windowsFolder_ + kWinIni;
        }
    }
    return registered;
}

QString MciExtensions::handlerOf(const QString& extensionWithDot) const {
    const auto value =
        registry_.readValue(RegistryRoot::LocalMachine, kPlayerExtensionsKey + u'\\' + extensionWithDot, kHandlerValue);
    return value ? value->text : QString();
}

bool MciExtensions::systemKnowsHandler(const QString& handler) const {
    const QString systemIni = windowsFolder_ + kSystemIni;
    return !ProfileFile::readString(systemIni, kDriversSection, handler).isEmpty() ||
           !ProfileFile::readString(systemIni, kOldDriversSection, handler).isEmpty();
}

void MciExtensions::registerBackendOnce() {
    if (!backendRegistered_) {
        backendRegistered_ = true;
        MediaBackendExtensions::registerWith(windowsFolder_, registry_);
    }
}

}  // namespace orvia
