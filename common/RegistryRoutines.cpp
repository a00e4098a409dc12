#include "common/RegistryRoutines.h"

#include "platform/OrviaError.h"

namespace orvia {

void WriteRegString(const QString& key, const QString& name, const QString& value, RegistryRoot root) {
    RegistryStore& store = RegistryStore::current();
    RegistryStore::Batch batch(store);
    if (!store.createKey(root, key)) {
        throw OrviaError(QStringLiteral("Error encountered saving registry"));
    }
    const bool written =
        value.isEmpty() ? store.deleteValue(root, key, name) : store.writeString(root, key, name, value);
    if (!written || !batch.commit()) {
        throw OrviaError(QStringLiteral("Error encountered saving registry"));
    }
}

void WriteMakerRegString(const QString& product, const QString& subKey, const QString& name, const QString& value) {
    WriteRegString(kMakerKey + product + u'\\' + subKey, name, value, RegistryRoot::CurrentUser);
}

QString ReadRegString(const QString& key, const QString& name, RegistryRoot root) {
    const auto value = RegistryStore::current().readValue(root, key, name);
    return value ? value->text : QString();
}

void DeleteRegValue(const QString& key, const QString& name, RegistryRoot root) {
    RegistryStore& store = RegistryStore::current();
    if (store.keyExists(root, key)) {
        store.deleteValue(root, key, name);
    }
}

}  // namespace orvia
