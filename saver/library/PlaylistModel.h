#pragma once

#include "saver/library/PlaylistTable.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QString>

#include <vector>

namespace orvia {

struct PlaylistRow;
class PlaylistRowDetails;

// The rows of one playlist table in display order, for the file views and the display
// controller, with the file list's columns in their design order. Without sort and
// grouping the display order is the table order; with a sort column the file rows are
// ordered by it (ties keep table order; texts without regard to case, names and folders
// in NaturalOrder); with a group column a heading row precedes every run of rows with
// the same value of that column. Heading rows are not files: they have no key and no
// table row. The footer role of the folder, kind and type columns counts the files.
//
// While suspended the model holds no rows and ignores the table; resuming rebuilds the
// display order from scratch (one model reset instead of one per change).
class PlaylistModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        colIcon,
        colFileID,
        colFilename,
        colPath,
        colPathID,
        colFileSize,
        colZMTFileType,
        colFileType,
        colFileDate,
        colAttributes,
        colDescription,
        colStorageMethod,
        colDimensions,
        ColumnCount
    };
    // Role giving a row's KeyID (-1 for a heading row).
    static constexpr int KeyRole = Qt::UserRole + 1;
    // Role of the header giving the text of a column's footer cell.
    static constexpr int FooterRole = Qt::UserRole + 2;

    // The name a column is known by in the stored layout and the sort setting
    // ("FileGridFilename"); empty for no column.
    static QString columnName(int column);
    // The column of that name, -1 if none.
    static int columnOfName(const QString& name);

    explicit PlaylistModel(QObject* parent = nullptr);

    // The table shown; null shows nothing. The table must outlive its binding.
    void setTable(PlaylistTable* table);
    PlaylistTable* table() const { return table_; }
    // The source of the looked-up columns; null leaves them empty. It must outlive its
    // binding.
    void setDetails(const PlaylistRowDetails* details);
    // Whether the file name column shows names without their extension.
    void setHideExtensions(bool hide);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A negative column removes the sort, so the rows show in table order. The sort in
    // force again does nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    void setGroupColumn(int column);
    int groupColumn() const { return groupColumn_; }
    void clearGrouping() { setGroupColumn(-1); }

    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }

    bool isGroupRow(int row) const;
    // The table index of a display row; -1 for a heading row or a row out of range.
    int tableIndexAt(int row) const;
    // The table row of a display row; null for a heading row or a row out of range.
    const PlaylistRow* rowAt(int row) const;
    int keyAt(int row) const;
    // The display row of the row with this key, -1 if none.
    int displayRowOfKey(int key) const;

signals:
    // Sent before rows go away or the model is reset, ahead of the views and the
    // selection model reacting to it, while the rows are still as they were.
    void rowsAboutToGo();

private:
    struct Entry {
        int tableIndex;  // -1 for a heading row
        QString heading;
    };

    bool showsTableOrder() const;
    void rebindTable(PlaylistTable* table);
    void rebuildEntries();
    void startReset();
    void onAboutToInsert(int index);
    void onInserted();
    void onAboutToRemove(int index);
    void onRemoved();
    void onChanged(int index);
    void onTableDestroyed();
    void onAboutToReset();
    void onReset();
    QString cellText(int tableIndex, int column) const;
    QString footerText(int column) const;
    std::vector<QString> columnTexts(int column) const;

    QPointer<PlaylistTable> table_;
    const PlaylistRowDetails* details_ = nullptr;
    bool hideExtensions_ = false;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int groupColumn_ = -1;
    bool suspended_ = false;
    std::vector<Entry> entries_;       // used only when not showing table order
    QHash<int, int> displayRowByKey_;  // likewise
};

}  // namespace orvia
