#include "common/FileRoutines.h"

#include "common/CommonLog.h"
#include "common/PathRoutines.h"
#include "common/WildcardMatch.h"
#include "platform/DialogService.h"
#include "platform/FileNameBytes.h"
#include "platform/MountTable.h"
#include "platform/OrviaError.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>

namespace orvia {

namespace {

// Runs `body` and answers `fallback` instead of letting anything escape.
template <typename Result, typename Body>
Result neverRaising(const char* routine, Result fallback, Body&& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        qCWarning(lcFiles) << routine << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcFiles) << routine << "failed";
    }
    return fallback;
}

bool hasWildcards(const QString& name) {
    return name.contains('*') || name.contains('?');
}

// A directory search: every entry of `folder` but "." and ".." whose name matches
// `pattern`, hidden and system entries included, in name order.
QFileInfoList searchFolder(const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    if (!dir.exists()) {
        throw OrviaError("Directory not found");
    }
    QFileInfoList found;
    const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : dir.entryInfoList(filters, QDir::Name)) {
        if (MatchesWildcard(entry.fileName(), pattern)) {
            found.append(entry);
        }
    }
    return found;
}

qint64 entrySize(const QFileInfo& entry) {
    return entry.isDir() ? 0 : entry.size();
}

// DOS file dates keep even seconds only.
QDateTime toDosPrecision(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const QTime clock = local.time();
    return QDateTime(local.date(), QTime(clock.hour(), clock.minute(), clock.second() & ~1), Qt::LocalTime);
}

bool removeFile(const QString& path) {
    QFile file(path);
    if (file.remove()) {
        return true;
    }
    qCWarning(lcFiles) << "Cannot delete" << path << ":" << file.errorString();
    return false;
}

void createFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        throw OrviaError("Cannot force directory creation");
    }
    if (!QFileInfo(folder).isDir()) {
        throw OrviaError("Directory not created");
    }
}

bool isSystemEntry(const QFileInfo& entry) {
    return !entry.isFile() && !entry.isDir();
}

bool isHiddenEntry(const QFileInfo& entry) {
    return entry.fileName().startsWith('.');
}

bool isListed(const QFileInfo& entry, const ListFilesOptions& options) {
    if ((isSystemEntry(entry) && !options.includeSystem) || (isHiddenEntry(entry) && !options.includeHidden) ||
        (entry.isDir() && !options.includeFolders)) {
        return false;
    }
    return options.extensionFilter.isEmpty() || ExtensionInList(entry.fileName(), options.extensionFilter);
}

QString listedName(const QFileInfo& entry, const QString& folder, const ListFilesOptions& options) {
    if (options.fullPath) {
        return IncludeSlash(folder) + entry.fileName();
    }
    return options.noExtension ? NameWithoutExtension(entry.fileName()) : entry.fileName();
}

// The files of a ";"-separated list; folders in it are skipped.
QStringList filesInList(const QString& files) {
    QStringList names;
    for (const QString& name : files.split(';', Qt::SkipEmptyParts)) {
        if (!QFileInfo(name).isDir()) {
            names.append(name);
        }
    }
    return names;
}

QString deleteConfirmation(qsizetype count, bool toTrash) {
    if (toTrash) {
        return count == 1 ? QString("Are you sure you want to move this file to the Recycle Bin?")
                          : QString("Are you sure you want to move these %1 items to the Recycle Bin?").arg(count);
    }
    return count == 1 ? QString("Are you sure you want to permanently delete this file?")
                      : QString("Are you sure you want to permanently delete these %1 items?").arg(count);
}

// Moves a file to the trash or deletes it; the failure as the user should read it.
std::optional<QString> discardFile(const QString& name, bool toTrash) {
    QFile file(name);
    if (toTrash ? file.moveToTrash() : file.remove()) {
        return std::nullopt;
    }
    const QString failure =
        toTrash ? QString("Cannot move %1 to the Recycle Bin: %2") : QString("Cannot delete %1: %2");
    return failure.arg(name, file.errorString());
}

}  // namespace

bool FileExistsSafe(const QString& name) {
    return neverRaising("FileExistsSafe", false, [&] {
        const auto status = StatPath(name);
        return status && !status->isFolder;
    });
}

bool DirectoryExistsSafe(const QString& name) {
    return neverRaising("DirectoryExistsSafe", false, [&] {
        const auto status = StatPath(name);
        return status && status->isFolder;
    });
}

qint64 FileSize(const QString& name) {
    return neverRaising<qint64>("FileSize", -1, [&]() -> qint64 {
        const QFileInfo info(name);
        if (!hasWildcards(info.fileName())) {
            return info.exists() ? entrySize(info) : -1;
        }
        const QFileInfoList found = searchFolder(info.path(), info.fileName());
        return found.isEmpty() ? -1 : entrySize(found.constFirst());
    });
}

TDateTime FileDateTime(const QString& name, bool byCreation) {
    return neverRaising<TDateTime>("FileDateTime", 0, [&]() -> TDateTime {
        const auto status = StatPath(name);
        if (!status || status->isFolder) {
            return 0;
        }
        // Qt cannot examine a name that is not UTF-8; such a file gives its last write.
        const QDateTime birth = byCreation ? QFileInfo(name).birthTime() : QDateTime();
        return DateTimeFromQt(toDosPrecision(birth.isValid() ? birth : status->lastWrite));
    });
}

bool IsReadOnly(const QString& name) {
    const QFileInfo info(name);
    if (!info.exists()) {
        return false;
    }
    // Root may write anything, so for root only the owner's write bit tells.
    return geteuid() == 0 ? !info.permission(QFileDevice::WriteOwner) : !info.isWritable();
}

bool ClearReadOnly(const QString& name) {
    const QFileInfo info(name);
    return info.exists() && QFile::setPermissions(name, info.permissions() | QFileDevice::WriteOwner);
}

bool DeleteFileIfExists(const QString& name) {
    return neverRaising("DeleteFileIfExists", false, [&] {
        const QFileInfo info(name);
        // A dangling link does not "exist" but is still there to delete.
        const bool present = info.exists() || info.isSymLink();
        return name.isEmpty() || !present || removeFile(name);
    });
}

bool DeleteFiles(const QString& folder, const QString& pattern) {
    if (folder.isEmpty() || pattern.isEmpty()) {
        throw OrviaError("No values specified");
    }
    return neverRaising("DeleteFiles", false, [&] {
        bool allDeleted = true;
        for (const QFileInfo& entry : searchFolder(folder, pattern)) {
            if (!entry.isDir()) {
                allDeleted = removeFile(entry.filePath()) && allDeleted;
            }
        }
        return allDeleted;
    });
}

bool ForceFolder(const QString& folder, bool ask, bool reportError) {
    // Nothing can create a root; "C:\" is the longest text a root can have.
    if (folder.size() <= 3) {
        return false;
    }
    if (ask && !DirectoryExistsSafe(folder)) {
        const QString question = QString("The folder, %1, does not exist.  Would you like to create it?").arg(folder);
        if (ShowMessage(MessageIcon::Information, question, MessageButtons::OKCancel) != MessageAnswer::OK) {
            return false;
        }
    }
    try {
        createFolder(folder);
        return true;
    } catch (const OrviaError& error) {
        qCWarning(lcFiles) << "Cannot create" << folder << ":" << error.message();
        if (reportError) {
            ShowMessage(MessageIcon::Warning,
                        QString("An error was encountered whilst trying to create the folder, %1.").arg(folder));
        }
        return false;
    }
}

bool EnsureFolder(const QString& folder, bool reportError) {
    return DirectoryExistsSafe(folder) || ForceFolder(folder, false, reportError);
}

bool IsRemovableDrive(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    const DriveType type = DriveTypeOf(path);
    return type == DriveType::Removable || type == DriveType::CDRom || type == DriveType::NoRootDir;
}

bool ListFiles(QStringList& list, const QString& folder, const QString& pattern, const ListFilesOptions& options) {
    list.clear();
    try {
        for (const QFileInfo& entry : searchFolder(folder, pattern.isEmpty() ? QString("*.*") : pattern)) {
            if (isListed(entry, options)) {
                list.append(listedName(entry, folder, options));
            }
        }
        return true;
    } catch (const OrviaError& error) {
        qCWarning(lcFiles) << "Cannot list" << folder << ":" << error.message();
        if (options.reportError) {
            ShowMessage(MessageIcon::Information, QString("Unable to change to the folder, %1.").arg(folder));
        }
        return false;
    }
}

bool DeleteToRecycleBin(QWidget* owner, const QString& files, const DeleteOptions& options) {
    const QStringList names = filesInList(files);
    if (names.isEmpty()) {
        return true;
    }
    if (!options.noConfirmation &&
        ShowMessage(MessageIcon::Confirmation, deleteConfirmation(names.size(), options.allowUndo),
                    MessageButtons::YesNo, owner) != MessageAnswer::Yes) {
        return false;
    }
    // Like the shell, the first failure ends the operation.
    for (const QString& name : names) {
        if (const std::optional<QString> failure = discardFile(name, options.allowUndo)) {
            qCWarning(lcFiles).noquote() << *failure;
            if (!options.noErrorUI) {
                ShowMessage(MessageIcon::Warning, *failure, MessageButtons::OK, owner);
            }
            return false;
        }
    }
    return true;
}

}  // namespace orvia
