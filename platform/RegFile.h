#pragma once

#include "platform/RegistryStore.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia {

// The ".reg" text form of the settings store ("Windows Registry Editor Version 5.00"):
// one "[ROOT\key]" section per key, then "name"="text" or "name"=dword:0000000a lines;
// "@" names a key's default (unnamed) value.

// Writes `key` with all its sub-keys, or the whole store when `key` is empty.
// Lines end in CR LF; the text is UTF-8.
QString ExportRegText(const RegistryStore& store, const std::optional<std::pair<RegistryRoot, QString>>& key);

struct RegImportResult {
    int keysTouched = 0;
    int valuesWritten = 0;
    QStringList errors;  // one "line N: what" per line that could not be applied
};

// Applies a ".reg" text (UTF-8, or UTF-16 with its byte-order mark; "REGEDIT4" too):
// creates keys, writes values, and honours "[-key]" and "name"=- deletions. Lines
// that cannot be read are reported and skipped; the rest is applied in one batch,
// which the store takes whole or, when one of its writes fails, not at all. The text
// is read whole before the batch begins, so the store's write lock is held only for
// the writes, and other programs wait for those alone.
RegImportResult ImportRegText(RegistryStore& store, const QByteArray& content);

}  // namespace orvia
