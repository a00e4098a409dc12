#pragma once

#include "saver/library/FoundFile.h"
#include "saver/library/PlaylistTable.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class MediaFormats;
struct TSettings;

// The data module of the two playlist tables: memMode3 holds the folder source,
// memMode4 the favorites source. Row operations report failure by their result.
class TdmTempDB : public QObject {
    Q_OBJECT

public:
    // Turns a stored or given folder into the form rows are compared in (the display
    // controller's FixPath without trailing separator).
    using PathFixer = std::function<QString(const QString& folder)>;

    // `settings` (ShowHiddenFiles, ShowTHBFiles, Mode) and `formats` must outlive the module.
    TdmTempDB(const TSettings& settings, MediaFormats& formats, QObject* parent = nullptr);
    ~TdmTempDB() override;

    PlaylistTable memMode3;
    PlaylistTable memMode4;

    void OpenTables();
    void CloseTables();
    void setPathFixer(PathFixer fixer);

    // memMode3 for mode 3, memMode4 for mode 4, null otherwise.
    PlaylistTable* TableForMode(int mode);

    // Row operations; a null table fails. AddFileRow answers the new row's KeyID, -1 on failure.
    int AddFileRow(PlaylistTable* table, qint32 fileID, bool append, qint64 size, TDateTime date, qint32 storageMethod,
                   const QString& folder, const QString& name);
    // False when the entry is not accepted or not stored. Accepted are plain files,
    // read-only ones included, whose names the file filters let through; hidden files
    // only when ShowHiddenFiles was on when the first entry was offered (the choice
    // holds for the life of the module).
    bool AddFoundFile(PlaylistTable* table, const FoundFile& found, bool append, const QString& folder);
    bool AddMissingFile(PlaylistTable* table, const QString& fullName, bool append);
    // Adds the file as found on disk, or as a missing entry; always true.
    bool AddFileByName(PlaylistTable* table, const QString& fullName, bool append);
    bool LocateKey(PlaylistTable* table, int key);
    bool LocateFile(PlaylistTable* table, const QString& fullName);
    // KeyID of fullName in the table of the current source mode; -1 if none.
    int FindFileKey(const QString& fullName);
    bool DeleteKey(PlaylistTable* table, int key);
    // Gives the row `key` of the table of `mode` a new folder and/or name (empty
    // arguments leave that part as it was). Another row already carrying the new name
    // is deleted first; renaming a row to its own name does nothing and answers false.
    bool RenameRow(int mode, int key, const QString& newFolder, const QString& newName);
    bool EmptyTable(PlaylistTable* table);

private:
    int addRow(PlaylistTable* table, qint32 fileID, bool append, qint64 size, TDateTime date, qint32 storageMethod,
               const QString& folder, const QString& name, const FileExtension& extension);
    bool hiddenFilesAccepted();
    int keyOfNamedRow(PlaylistTable& table, const QString& newFolder, const QString& name);

    const TSettings& settings_;
    MediaFormats& formats_;
    PathFixer fixPath_;
    bool tablesOpen_ = false;
    std::optional<bool> hiddenFilesAccepted_;  // fixed at first use for the whole run
};

}  // namespace orvia
