#include "saver/library/FileRecords.h"

#include "saver/library/MediaFormats.h"
#include "saver/library/TFileRecord.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/library/TdmTempDB.h"
#include "saver/settings/TSettings.h"

namespace orvia {

namespace {

constexpr qint32 kBuiltFromName = -5;

}  // namespace

FileRecords::FileRecords(TSettings& settings, MediaFormats& formats, TdmTempDB& tables, TKFileDisplayController& grid)
    : settings_(settings), formats_(formats), tables_(tables), grid_(grid) {}

void FileRecords::completeRecord(TFileRecord& record) {
    record.IsFalseExtension = formats_.IsFileFalseExt(record.Kind, record.Extension);
    record.Zoom = ZoomForKind(record.Kind, settings_);
}

// A row that cannot be read still counts as given: the record comes back cleared.
bool FileRecords::SetFileRecordByNode(TFileRecord& record, int row) {
    if (row < 0) {
        record.clear();
        return false;
    }
    grid_.RowToFileRecord(row, record);
    completeRecord(record);
    return true;
}

void FileRecords::SetFileRecordByFileName(TFileRecord& record, const QString& fullName) {
    record.Filename = NameOfFile(fullName);
    record.FullName = fullName;
    record.Path = FolderOfFile(fullName);
    record.Extension = FileExtension::of(fullName);
    record.Kind = formats_.getzmttype(record.Extension);
    record.FileID = kBuiltFromName;
    record.PathID = kBuiltFromName;
    record.StorageMethod = kBuiltFromName;
    completeRecord(record);
}

void FileRecords::FilenameToFileRecord(const QString& fullName, TFileRecord& record) {
    record.clear();
    SetFileRecordByFileName(record, fullName);
}

void FileRecords::SetMode(int newMode) {
    if (currentMode_ != 0) {
        keptKeys_.insert(currentMode_, grid_.FocusedKey());
    }
    if (showsFolderList()) {
        folderSortColumn_ = grid_.model().sortColumn();
        folderSortOrder_ = grid_.model().sortOrder();
    }
    currentMode_ = newMode;
    settings_.Mode = newMode;
    grid_.setTable(tables_.TableForMode(newMode));
    if (newMode == kFavoritesMode) {
        grid_.model().sort(-1);
    } else {
        grid_.model().sort(folderSortColumn_, folderSortOrder_);
    }
    const int keptKey = keptKeys_.value(newMode, -1);
    if (keptKey <= 0 || !grid_.FocusKey(keptKey)) {
        grid_.FirstRow();
    }
}

void FileRecords::setFolderSort(int column, Qt::SortOrder order) {
    folderSortColumn_ = column;
    folderSortOrder_ = order;
    if (showsFolderList()) {
        grid_.model().sort(column, order);
    }
}

int FileRecords::folderSortColumn() const {
    return showsFolderList() ? grid_.model().sortColumn() : folderSortColumn_;
}

Qt::SortOrder FileRecords::folderSortOrder() const {
    return showsFolderList() ? grid_.model().sortOrder() : folderSortOrder_;
}

}  // namespace orvia
