#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <optional>

namespace orvia {

// Replaces the file at `path` with `bytes`, all or nothing: the new content goes to a
// temporary file beside it, is flushed and synced to disk, and only then renamed over
// the old file. QSaveFile::commit() alone overlooks a failed final flush and would
// rename a short file into place on a full disk. On success the written file's status,
// taken before the rename (which keeps it); otherwise nothing, and `error` says why.
std::optional<struct stat> WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace orvia
