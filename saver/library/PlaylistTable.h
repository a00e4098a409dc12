#pragma once

#include "common/DateTime.h"
#include "saver/library/FileExtension.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVarLengthArray>
#include <QtGlobal>

#include <vector>

namespace orvia {

// One row of a playlist table. The text fields are cut to the table's field widths
// when the row is stored.
struct PlaylistRow {
    qint32 KeyID = 0;  // assigned by the table
    qint32 FileID = -5;
    QString Filename;  // without folder
    qint32 PathID = -5;
    QString Path;               // folder without a trailing separator
    QString OriginalExtension;  // upper case, with its dot: ".JPG"
    qint32 ZMTFileType = -1;    // MediaKindToCode of the file's kind
    TDateTime FileDate = 0;     // 0 for a file that could not be found
    qint64 FileSize = 0;        // -9 for a file that could not be found; 64 bits so large files fit
    qint32 StorageMethod = -5;
    // Not a column: the extension of Filename, worked out when the row is made or renamed,
    // in full where OriginalExtension is cut to the field.
    FileExtension Extension;
};

// An in-memory playlist: rows in the order they were added or inserted, a unique
// auto-increment KeyID per row, a current row, and hashed look-ups by KeyID and by
// Filename + Path kept in step with every edit. Name comparisons are exact (case-sensitive).
//
// Views follow the table through the signals; positions in them are row indexes in
// table order. A closed table holds no rows and refuses additions.
class PlaylistTable : public QObject {
    Q_OBJECT

public:
    static constexpr int kFilenameWidth = 200;
    static constexpr int kPathWidth = 250;
    static constexpr int kExtensionWidth = 5;

    explicit PlaylistTable(QObject* parent = nullptr);

    // Opening an open table and closing a closed one do nothing. Closing discards all
    // rows; keys start again at 1 after the next open.
    void open();
    void close();
    bool isOpen() const { return open_; }

    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // The row at `index` (0 <= index < rowCount()).
    const PlaylistRow& rowAt(int index) const { return rows_[static_cast<size_t>(index)]; }

    // Stores `row` (its KeyID is ignored) after the last row, or before the current row
    // (after the last one when there is no current row). The new row becomes current.
    // Returns its KeyID, or -1 when the table is closed.
    int append(const PlaylistRow& row);
    int insertBeforeCurrent(const PlaylistRow& row);

    // Index of the row with this KeyID, -1 if none.
    int indexOfKey(int key) const;
    // Index of the first row (in table order) whose Filename and Path equal `name` and
    // `folder`; with an empty folder, whose Filename alone equals `name`. -1 if none.
    int indexOfFile(const QString& name, const QString& folder) const;
    // Whether a row's Filename and Path equal `name` and `folder`, an empty folder too.
    bool hasFile(const QString& name, const QString& folder) const;

    // The current row: -1 when the table is empty.
    int currentIndex() const { return current_; }
    // KeyID of the current row, -1 if none.
    int currentKey() const;
    // Makes `index` current when it is a row index; false otherwise.
    bool setCurrentIndex(int index);
    // Make the found row current; false (current row unchanged) when there is none.
    bool locateKey(int key);
    bool locateFile(const QString& name, const QString& folder);

    // Replaces every field of the row with this KeyID but the key itself; false if
    // there is no such row.
    bool updateRow(int key, const PlaylistRow& values);
    // Deletes the row with this KeyID; the row after it (or else the one before it)
    // becomes current. False if there is no such row.
    bool removeKey(int key);
    // Discards all rows; the table stays open and keys keep counting.
    void clear();

signals:
    void rowAboutToBeInserted(int index);
    void rowInserted(int index);
    void rowAboutToBeRemoved(int index);
    void rowRemoved(int index);
    void rowChanged(int index);
    void aboutToReset();
    void reset();

private:
    // A file as the index knows it; the texts are the row's own, shared, not copies.
    struct FileKey {
        QString name;
        QString folder;
        bool operator==(const FileKey&) const = default;
        friend size_t qHash(const FileKey& key, size_t seed) { return qHashMulti(seed, key.name, key.folder); }
    };
    // Almost every name and file is in one row only: its key is held without an
    // allocation of its own.
    using KeyList = QVarLengthArray<int, 1>;

    int store(int index, const PlaylistRow& row);
    PlaylistRow sharingTexts(PlaylistRow row);
    void indexRow(const PlaylistRow& row);
    void unindexRow(const PlaylistRow& row);
    void renumberFrom(int index);
    int firstIndexAmong(const KeyList& keys) const;
    void discardRows();

    bool open_ = false;
    int nextKey_ = 1;
    int current_ = -1;
    std::vector<PlaylistRow> rows_;
    QHash<int, int> indexByKey_;
    QHash<QString, KeyList> keysByName_;
    QHash<FileKey, KeyList> keysByFile_;
    // The folders and extensions of the rows, each text held once: a long list has many
    // files in each folder and few extensions.
    QSet<QString> sharedTexts_;
};

// The text cut to `width` characters, as a field of that width stores it.
QString CutToField(const QString& text, int width);

}  // namespace orvia
