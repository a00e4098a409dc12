#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <optional>

struct stat;

// A Linux file name is a byte string that need not be valid UTF-8. Qt decodes names as
// UTF-8 and replaces what does not decode, so such a file could be listed but never
// opened again, and a list that stores its name would lose it. Names are carried in
// QString with every byte 0xXY that is not part of valid UTF-8 kept as the lone
// surrogate U+DCXY (the "surrogateescape" scheme of Python), and every path that reaches
// the system goes through the byte form made here. Valid UTF-8 reads exactly as Qt
// reads it, so only names Qt could not keep look different.
namespace orvia {

// The name for `bytes`: valid UTF-8 decoded, each other byte kept as U+DC80..U+DCFF.
QString FileNameFromBytes(QByteArrayView bytes);
// Whether `name` is plain UTF-8 text, so that Qt's own name handling keeps it.
bool IsUtf8FileName(QStringView name);
// The bytes `name` came from. A lone surrogate outside U+DC80..U+DCFF, which no
// decoded name holds, is written as U+FFFD.
QByteArray FileNameToBytes(QStringView name);

// Opens `file` on the file named `path` (by its bytes). `mode` is ReadOnly, or WriteOnly
// with Truncate to replace the file. False when the system refuses, errno telling why,
// and for reading anything but a regular file (errno EINVAL): a pipe, a device, a folder.
bool OpenFileByName(QFile& file, const QString& path, QIODevice::OpenMode mode);

// What one stat call tells about a path; links are followed.
struct PathStatus {
    bool isFolder = false;
    bool isRegularFile = false;
    bool isReadOnly = false;  // as IsReadOnlyMode tells for this process
    qint64 size = 0;
    QDateTime lastWrite;  // in UTC
};
// Nothing when the path does not exist (or a link's target is missing).
std::optional<PathStatus> StatPath(const QString& path);
// Whether `info` shows no write bit for `user` in `group`. Root may write anything, so
// for root the owner bit decides, as a file manager shows it.
bool IsReadOnlyMode(const struct stat& info, uid_t user, gid_t group);
// Whether something, a dangling link included, holds the name.
bool PathIsTaken(const QString& path);

// A "file:" URL whose percent-encoded path holds the name's exact bytes, for players
// that are handed URLs.
QUrl LocalFileUrl(const QString& path);

}  // namespace orvia
