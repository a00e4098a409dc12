#include "saver/library/TdmTempDB.h"

#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "platform/FileNameBytes.h"
#include "saver/library/MediaFormats.h"
#include "saver/library/TFileRecord.h"
#include "saver/settings/TSettings.h"

namespace orvia {

namespace {

constexpr qint32 kAddedBySystem = -5;
constexpr qint64 kMissingSize = -9;

QString storedFolder(const QString& folder) {
    return ExcludeSlash(folder);
}

// What a directory search on the exact name reports for an existing entry.
FoundFile foundFileFor(const QString& fullName, const PathStatus& info) {
    FoundFile found;
    found.folder = FolderOfFile(fullName);
    found.name = NameOfFile(fullName);
    found.extension = FileExtension::of(found.name);
    found.size = info.size;
    found.lastWrite = info.lastWrite;
    if (info.isFolder) {
        found.attributes |= FileAttribute::Directory;
    } else if (info.isRegularFile) {
        found.attributes |= FileAttribute::Archive;
    } else {
        found.attributes |= FileAttribute::System;
    }
    if (found.name.startsWith(u'.')) {
        found.attributes |= FileAttribute::Hidden;
    }
    if (info.isReadOnly) {
        found.attributes |= FileAttribute::ReadOnly;
    }
    return found;
}

}  // namespace

TdmTempDB::TdmTempDB(const TSettings& settings, MediaFormats& formats, QObject* parent)
    : QObject(parent), settings_(settings), formats_(formats), fixPath_(storedFolder) {
    OpenTables();
}

TdmTempDB::~TdmTempDB() {
    CloseTables();
}

void TdmTempDB::OpenTables() {
    if (tablesOpen_) {
        return;
    }
    memMode3.open();
    memMode4.open();
    tablesOpen_ = true;
}

void TdmTempDB::CloseTables() {
    if (!tablesOpen_) {
        return;
    }
    memMode3.close();
    memMode4.close();
    tablesOpen_ = false;
}

void TdmTempDB::setPathFixer(PathFixer fixer) {
    fixPath_ = std::move(fixer);
}

PlaylistTable* TdmTempDB::TableForMode(int mode) {
    switch (mode) {
    case 3: return &memMode3;
    case 4: return &memMode4;
    default: return nullptr;
    }
}

int TdmTempDB::AddFileRow(PlaylistTable* table, qint32 fileID, bool append, qint64 size, TDateTime date,
                          qint32 storageMethod, const QString& folder, const QString& name) {
    return addRow(table, fileID, append, size, date, storageMethod, folder, name, FileExtension::of(name));
}

int TdmTempDB::addRow(PlaylistTable* table, qint32 fileID, bool append, qint64 size, TDateTime date,
                      qint32 storageMethod, const QString& folder, const QString& name,
                      const FileExtension& extension) {
    if (!table) {
        return -1;
    }
    PlaylistRow row;
    row.FileID = fileID;
    row.Filename = name;
    row.PathID = kAddedBySystem;
    row.Path = storedFolder(folder);
    row.OriginalExtension = extension.text.isEmpty() ? QString() : u'.' + extension.text;
    row.ZMTFileType = MediaKindToCode(formats_.getzmttype(extension));
    row.FileDate = date;
    row.FileSize = size;
    row.StorageMethod = storageMethod;
    row.Extension = extension;
    return append ? table->append(row) : table->insertBeforeCurrent(row);
}

bool TdmTempDB::hiddenFilesAccepted() {
    if (!hiddenFilesAccepted_) {
        hiddenFilesAccepted_ = settings_.ShowHiddenFiles;
    }
    return *hiddenFilesAccepted_;
}

bool TdmTempDB::AddFoundFile(PlaylistTable* table, const FoundFile& found, bool append, const QString& folder) {
    if (!IsPlaylistEntry(found, hiddenFilesAccepted(), settings_.ShowTHBFiles)) {
        return false;
    }
    const QDateTime written = found.lastWrite.isValid() ? found.lastWrite : QDateTime::currentDateTime();
    return addRow(table, kAddedBySystem, append, found.size, DateTimeFromQt(written), kAddedBySystem, folder,
                  found.name, found.extension) >= 0;
}

bool TdmTempDB::AddMissingFile(PlaylistTable* table, const QString& fullName, bool append) {
    return AddFileRow(table, kAddedBySystem, append, kMissingSize, 0, kAddedBySystem, FolderOfFile(fullName),
                      NameOfFile(fullName)) >= 0;
}

bool TdmTempDB::AddFileByName(PlaylistTable* table, const QString& fullName, bool append) {
    const std::optional<PathStatus> info = StatPath(fullName);
    if (info) {
        AddFoundFile(table, foundFileFor(fullName, *info), append, FolderOfFile(fullName));
    } else {
        AddMissingFile(table, fullName, append);
    }
    return true;
}

bool TdmTempDB::LocateKey(PlaylistTable* table, int key) {
    if (!table) {
        return false;
    }
    return table->currentKey() == key || table->locateKey(key);
}

bool TdmTempDB::LocateFile(PlaylistTable* table, const QString& fullName) {
    if (!table) {
        return false;
    }
    return table->locateFile(NameOfFile(fullName), fixPath_(FolderOfFile(fullName)));
}

int TdmTempDB::FindFileKey(const QString& fullName) {
    PlaylistTable* table = TableForMode(settings_.Mode);
    if (!LocateFile(table, fullName)) {
        return -1;
    }
    return table->currentKey();
}

bool TdmTempDB::DeleteKey(PlaylistTable* table, int key) {
    return LocateKey(table, key) && table->removeKey(key);
}

// The key of the row already named `name` (in newFolder, or in any folder when none is
// given); -1 when there is none.
int TdmTempDB::keyOfNamedRow(PlaylistTable& table, const QString& newFolder, const QString& name) {
    const QString fullName = newFolder.isEmpty() ? name : IncludeSlash(newFolder) + name;
    return LocateFile(&table, fullName) ? table.currentKey() : -1;
}

// The renamed row is looked up before anything is deleted, so an unknown key never
// costs another row, and a row already carrying the name is left alone even when a row
// of the same name in another folder comes first in the table.
bool TdmTempDB::RenameRow(int mode, int key, const QString& newFolder, const QString& newName) {
    PlaylistTable* table = TableForMode(mode);
    if (!table) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Error no table!"));
        return false;
    }
    const int index = table->indexOfKey(key);
    if (index < 0) {
        return false;
    }
    PlaylistRow renamed = table->rowAt(index);
    const QString name = newName.isEmpty() ? renamed.Filename : newName;
    const bool alreadyNamed = renamed.Filename == name && (newFolder.isEmpty() || renamed.Path == fixPath_(newFolder));
    if (alreadyNamed) {
        return false;
    }
    if (const int clashingKey = keyOfNamedRow(*table, newFolder, name); clashingKey >= 0) {
        table->removeKey(clashingKey);
    }
    if (!newFolder.isEmpty()) {
        renamed.Path = storedFolder(newFolder);
        renamed.PathID = kAddedBySystem;
    }
    // OriginalExtension and ZMTFileType keep what the row was made with.
    renamed.Filename = name;
    renamed.Extension = FileExtension::of(name);
    return table->updateRow(key, renamed) && table->locateKey(key);
}

bool TdmTempDB::EmptyTable(PlaylistTable* table) {
    if (!table) {
        return false;
    }
    table->close();
    table->open();
    return true;
}

}  // namespace orvia
