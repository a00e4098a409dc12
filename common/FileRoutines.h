#pragma once

#include "common/DateTime.h"

#include <QString>
#include <QStringList>

class QWidget;

// Files and folders as the rest of the program sees them. Names follow Windows habits:
// wildcard patterns use * and ? and match regardless of case, "*.*" matches every name.
// File attributes map onto Linux as: hidden = the name begins with "."; system = neither
// a regular file nor a folder (device, FIFO, socket); read-only = no write permission.
//
// Routines documented as never raising answer false, 0, -1 or empty on any failure.
namespace orvia {

// Whether `name` exists and is not a folder. Never raises.
bool FileExistsSafe(const QString& name);
// Whether `name` is an existing folder. Never raises.
bool DirectoryExistsSafe(const QString& name);

// The size of the entry a directory search for `name` finds, whose last component may
// hold * and ?; a folder counts, with size 0. -1 when nothing is found. Never raises.
qint64 FileSize(const QString& name);

// The last modification time of a file, or with `byCreation` its birth time (the last
// modification where the file system keeps none), in local time cut to the two-second
// precision of DOS file dates. 0 when the file is missing. Never raises.
TDateTime FileDateTime(const QString& name, bool byCreation = false);

// Whether the user may not write `name`; for root, whether the owner write bit is clear.
bool IsReadOnly(const QString& name);
// Gives the owner write permission; false when that fails.
bool ClearReadOnly(const QString& name);

// True for an empty name and for a missing file, else whether deleting succeeded. Never raises.
bool DeleteFileIfExists(const QString& name);

// Deletes every file, not folder, in `folder` whose name matches `pattern`. True when
// all went; raises OrviaError when `folder` or `pattern` is empty.
bool DeleteFiles(const QString& folder, const QString& pattern);

// Creates `folder` with every missing parent, after asking the user when `ask` is set.
// Roots ("/", "C:\") are refused. On failure the user is warned when `reportError` is set.
bool ForceFolder(const QString& folder, bool ask, bool reportError);
// True when `folder` exists, else creates it without asking.
bool EnsureFolder(const QString& folder, bool reportError);

// Whether `path` lies on removable media, an optical disc or a medium that is not inserted.
bool IsRemovableDrive(const QString& path);

struct ListFilesOptions {
    bool fullPath = false;     // list folder + name; takes precedence over noExtension
    bool noExtension = false;  // list names without their extension
    bool includeFolders = false;
    bool includeHidden = false;
    bool includeSystem = false;
    bool reportError = false;   // tell the user when the folder cannot be listed
    QString extensionFilter{};  // ExtensionInList patterns such as "*.jpg;*.png"; empty lists all
};

// Fills `list` with the entries of `folder` matching `pattern` (empty means "*.*").
// False when the folder cannot be listed.
bool ListFiles(QStringList& list, const QString& folder, const QString& pattern, const ListFilesOptions& options = {});

struct DeleteOptions {
    bool allowUndo = true;  // to the trash rather than deleted for good
    bool noConfirmation = false;
    bool noErrorUI = false;
};

// Deletes the files of a ";"-separated list (folders in it are left alone), after a
// confirmation unless told otherwise. True when every file went and the user did not
// decline.
bool DeleteToRecycleBin(QWidget* owner, const QString& files, const DeleteOptions& options = {});

}  // namespace orvia
