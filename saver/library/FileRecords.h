#pragma once

#include "saver/library/PlaylistModel.h"

#include <QHash>
#include <QString>

namespace orvia {

class MediaFormats;
class TKFileDisplayController;
class TdmTempDB;
struct TFileRecord;
struct TSettings;

// The main form's work on file records and on the source mode: filling records from
// rows and from names, and switching the file list between the folder table (mode 3)
// and the favorites table (mode 4).
class FileRecords {
public:
    static constexpr int kFavoritesMode = 4;

    // All four must outlive this object.
    FileRecords(TSettings& settings, MediaFormats& formats, TdmTempDB& tables, TKFileDisplayController& grid);

    // Fills `record` from the controller's display row `row`, then its false-extension
    // flag and zoom. With no row (-1) the record is cleared and the answer is false.
    bool SetFileRecordByNode(TFileRecord& record, int row);
    bool NodeToFileRecord(int row, TFileRecord& record) { return SetFileRecordByNode(record, row); }

    // Sets the fields a name decides (Filename, FullName, Path, Extension, Kind,
    // IsFalseExtension, FileID, PathID, StorageMethod, Zoom) and leaves the others as
    // they were.
    void SetFileRecordByFileName(TFileRecord& record, const QString& fullName);
    // The same on a cleared record.
    void FilenameToFileRecord(const QString& fullName, TFileRecord& record);

    // Shows the table of `newMode` (3 or 4). Each mode keeps the key it was left at and
    // comes back to it; the folder list keeps its sort, the favorites list shows in its
    // own order. The setting Mode follows.
    void SetMode(int newMode);
    // 0 until the first SetMode.
    int CurrentMode() const { return currentMode_; }
    // Whether the folder table is the one shown (never before the first SetMode).
    bool showsFolderList() const { return currentMode_ != 0 && currentMode_ != kFavoritesMode; }

    // The sort of the folder list (-1: none), live while the folder list shows. Setting
    // it sorts the folder list now when it shows, else when it shows next.
    void setFolderSort(int column, Qt::SortOrder order);
    int folderSortColumn() const;
    Qt::SortOrder folderSortOrder() const;

private:
    void completeRecord(TFileRecord& record);

    TSettings& settings_;
    MediaFormats& formats_;
    TdmTempDB& tables_;
    TKFileDisplayController& grid_;
    int currentMode_ = 0;
    QHash<int, int> keptKeys_;
    // The folder list starts sorted by file name, ascending, as the file grid is designed.
    int folderSortColumn_ = PlaylistModel::colFilename;
    Qt::SortOrder folderSortOrder_ = Qt::AscendingOrder;
};

}  // namespace orvia
