#pragma once

#include "platform/RegistryStore.h"

#include <QString>

namespace orvia {

// The maker's key under HKEY_CURRENT_USER; product keys lie below it.
inline const QString kMakerKey = QStringLiteral("SOFTWARE\\Dovrel\\");

// Opens `key` under `root`, creating it, and writes `value` as a string; an empty
// value deletes the value instead. Raises OrviaError "Error encountered saving
// registry" when the key cannot be opened or written.
void WriteRegString(const QString& key, const QString& name, const QString& value,
                    RegistryRoot root = RegistryRoot::CurrentUser);
// WriteRegString under "SOFTWARE\Dovrel\" + product + "\" + subKey of the current user.
void WriteMakerRegString(const QString& product, const QString& subKey, const QString& name, const QString& value);
// The value as text; empty when the key or the value is missing. Never creates anything.
QString ReadRegString(const QString& key, const QString& name, RegistryRoot root = RegistryRoot::CurrentUser);
// Deletes the value when its key exists; never creates the key.
void DeleteRegValue(const QString& key, const QString& name, RegistryRoot root = RegistryRoot::CurrentUser);

}  // namespace orvia
