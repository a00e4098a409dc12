#pragma once

#include "saver/library/FileExtension.h"

#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QtGlobal>

namespace orvia {

// The attributes a directory search reports for an entry, mapped onto Linux:
// hidden = the name begins with "."; system = neither a regular file nor a folder
// (device, FIFO, socket, broken link); read-only = no write permission for the
// user; archive = a regular file.
enum class FileAttribute : quint8 {
    ReadOnly = 0x01,
    Hidden = 0x02,
    System = 0x04,
    Directory = 0x10,
    Archive = 0x20,
};
Q_DECLARE_FLAGS(FileAttributes, FileAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileAttributes)

// One entry of a directory search, as the playlist tables take it in.
struct FoundFile {
    QString folder;  // the folder searched, with a trailing "/"
    QString name;    // the entry name as it is on disk
    qint64 size = 0;
    QDateTime lastWrite;  // in UTC; invalid when the entry could not be examined
    FileAttributes attributes;
    FileExtension extension;  // worked out by the folder listing when it offers the entry

    bool is(FileAttribute attribute) const { return attributes.testFlag(attribute); }
};

// Whether an entry may become a playlist row: no folder, no system entry, no "."
// or "..", hidden entries only when `showHiddenFiles`, and nothing the ignore rule
// of the file filters keeps out (shortcuts, "_THB" thumbnails unless `showThbFiles`).
bool IsPlaylistEntry(const FoundFile& entry, bool showHiddenFiles, bool showThbFiles);

}  // namespace orvia
