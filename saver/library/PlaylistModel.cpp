#include "saver/library/PlaylistModel.h"

#include "saver/library/PlaylistTable.h"

#include "common/DateTime.h"
#include "common/NaturalOrder.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

namespace orvia {

namespace {

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareByColumn(const PlaylistRow& a, const PlaylistRow& b, int column, const NaturalOrder& names) {
    switch (column) {
    case PlaylistModel::colKeyID: return threeWay(a.KeyID, b.KeyID);
    case PlaylistModel::colFileID: return threeWay(a.FileID, b.FileID);
    case PlaylistModel::colFilename: return names.compare(a.Filename, b.Filename);
    case PlaylistModel::colPathID: return threeWay(a.PathID, b.PathID);
    case PlaylistModel::colPath: return names.compare(a.Path, b.Path);
    case PlaylistModel::colOriginalExtension: return a.OriginalExtension.compare(b.OriginalExtension);
    case PlaylistModel::colZMTFileType: return threeWay(a.ZMTFileType, b.ZMTFileType);
    case PlaylistModel::colFileDate: return threeWay(a.FileDate, b.FileDate);
    case PlaylistModel::colFileSize: return threeWay(a.FileSize, b.FileSize);
    case PlaylistModel::colStorageMethod: return threeWay(a.StorageMethod, b.StorageMethod);
    default: return 0;
    }
}

}  // namespace

PlaylistModel::PlaylistModel(QObject* parent) : QAbstractTableModel(parent) {}

void PlaylistModel::setTable(PlaylistTable* table) {
    if (table == table_) {
        return;
    }
    startReset();
    rebindTable(table);
    rebuildEntries();
    endResetModel();
}

void PlaylistModel::rebindTable(PlaylistTable* table) {
    if (table_) {
        disconnect(table_, nullptr, this, nullptr);
    }
    table_ = table;
    if (!table) {
        return;
    }
    connect(table, &PlaylistTable::rowAboutToBeInserted, this, &PlaylistModel::onAboutToInsert);
    connect(table, &PlaylistTable::rowInserted, this, &PlaylistModel::onInserted);
    connect(table, &PlaylistTable::rowAboutToBeRemoved, this, &PlaylistModel::onAboutToRemove);
    connect(table, &PlaylistTable::rowRemoved, this, &PlaylistModel::onRemoved);
    connect(table, &PlaylistTable::rowChanged, this, &PlaylistModel::onChanged);
    connect(table, &PlaylistTable::aboutToReset, this, &PlaylistModel::onAboutToReset);
    connect(table, &PlaylistTable::reset, this, &PlaylistModel::onReset);
    connect(table, &QObject::destroyed, this, &PlaylistModel::onTableDestroyed);
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_ || suspended_) {
        return 0;
    }
    return showsTableOrder() ? table_->rowCount() : static_cast<int>(entries_.size());
}

int PlaylistModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int tableIndex = tableIndexAt(index.row());
    if (role == KeyRole) {
        return keyAt(index.row());
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (tableIndex < 0) {
        return index.column() == 0 ? QVariant(entries_[static_cast<size_t>(index.row())].heading) : QVariant();
    }
    return cellText(tableIndex, index.column());
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kFieldNames[ColumnCount] = {
        "KeyID",       "FileID",   "Filename", "PathID",       "Path", "OriginalExtension",
        "ZMTFileType", "FileDate", "FileSize", "StorageMethod"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromLatin1(kFieldNames[section]);
}

// Size below 0 and date 0 mean "unknown" (a missing file) and show as empty cells.
QString PlaylistModel::cellText(int tableIndex, int column) const {
    const PlaylistRow& row = table_->rowAt(tableIndex);
    switch (column) {
    case colKeyID: return QString::number(row.KeyID);
    case colFileID: return QString::number(row.FileID);
    case colFilename: return row.Filename;
    case colPathID: return QString::number(row.PathID);
    case colPath: return row.Path;
    case colOriginalExtension: return row.OriginalExtension;
    case colZMTFileType: return QString::number(row.ZMTFileType);
    case colFileDate:
        return row.FileDate == 0 ? QString() : QLocale().toString(QtFromDateTime(row.FileDate), QLocale::ShortFormat);
    case colFileSize: return row.FileSize < 0 ? QString() : QString::number(row.FileSize);
    case colStorageMethod: return QString::number(row.StorageMethod);
    default: return {};
    }
}

void PlaylistModel::sort(int column, Qt::SortOrder order) {
    startReset();
    sortColumn_ = column < ColumnCount ? column : -1;
    sortOrder_ = order;
    rebuildEntries();
    endResetModel();
}

void PlaylistModel::setGroupColumn(int column) {
    if (column == groupColumn_) {
        return;
    }
    startReset();
    groupColumn_ = column < ColumnCount ? column : -1;
    rebuildEntries();
    endResetModel();
}

void PlaylistModel::setSuspended(bool suspended) {
    if (suspended == suspended_) {
        return;
    }
    startReset();
    suspended_ = suspended;
    rebuildEntries();
    endResetModel();
}

bool PlaylistModel::showsTableOrder() const {
    return sortColumn_ < 0 && groupColumn_ < 0;
}

bool PlaylistModel::isGroupRow(int row) const {
    return row >= 0 && row < rowCount() && tableIndexAt(row) < 0;
}

int PlaylistModel::tableIndexAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    return showsTableOrder() ? row : entries_[static_cast<size_t>(row)].tableIndex;
}

const PlaylistRow* PlaylistModel::rowAt(int row) const {
    const int tableIndex = tableIndexAt(row);
    return tableIndex < 0 ? nullptr : &table_->rowAt(tableIndex);
}

int PlaylistModel::keyAt(int row) const {
    const PlaylistRow* found = rowAt(row);
    return found ? found->KeyID : -1;
}

int PlaylistModel::displayRowOfKey(int key) const {
    if (!table_ || suspended_) {
        return -1;
    }
    return showsTableOrder() ? table_->indexOfKey(key) : displayRowByKey_.value(key, -1);
}

// Orders the table indexes by the group column, then by the sort column; equal rows
// keep their table order. Headings go in front of every new group value.
void PlaylistModel::rebuildEntries() {
    entries_.clear();
    displayRowByKey_.clear();
    if (!table_ || suspended_ || showsTableOrder()) {
        return;
    }
    std::vector<int> order(static_cast<size_t>(table_->rowCount()));
    std::iota(order.begin(), order.end(), 0);
    const int direction = sortOrder_ == Qt::DescendingOrder ? -1 : 1;
    const NaturalOrder names;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const PlaylistRow& rowA = table_->rowAt(a);
        const PlaylistRow& rowB = table_->rowAt(b);
        if (groupColumn_ >= 0) {
            if (const int byGroup = compareByColumn(rowA, rowB, groupColumn_, names); byGroup != 0) {
                return byGroup < 0;
            }
        }
        return sortColumn_ >= 0 && direction * compareByColumn(rowA, rowB, sortColumn_, names) < 0;
    });
    entries_.reserve(order.size());
    QString heading;
    for (int tableIndex : order) {
        if (groupColumn_ >= 0) {
            const QString value = cellText(tableIndex, groupColumn_);
            if (entries_.empty() || value != heading) {
                heading = value;
                entries_.push_back({-1, heading});
            }
        }
        displayRowByKey_.insert(table_->rowAt(tableIndex).KeyID, static_cast<int>(entries_.size()));
        entries_.push_back({tableIndex, {}});
    }
}

void PlaylistModel::onAboutToInsert(int index) {
    if (suspended_) {
        return;
    }
    if (showsTableOrder()) {
        beginInsertRows({}, index, index);
    } else {
        startReset();
    }
}

void PlaylistModel::onInserted() {
    if (suspended_) {
        return;
    }
    if (showsTableOrder()) {
        endInsertRows();
    } else {
        rebuildEntries();
        endResetModel();
    }
}

void PlaylistModel::onAboutToRemove(int index) {
    if (suspended_) {
        return;
    }
    if (showsTableOrder()) {
        emit rowsAboutToGo();
        beginRemoveRows({}, index, index);
    } else {
        startReset();
    }
}

void PlaylistModel::onRemoved() {
    if (suspended_) {
        return;
    }
    if (showsTableOrder()) {
        endRemoveRows();
    } else {
        rebuildEntries();
        endResetModel();
    }
}

// An edit can move a row in a sorted or grouped display, so only table order gets
// away with repainting one row.
void PlaylistModel::onChanged(int index) {
    if (suspended_) {
        return;
    }
    if (showsTableOrder()) {
        emit dataChanged(this->index(index, 0), this->index(index, ColumnCount - 1));
        return;
    }
    startReset();
    rebuildEntries();
    endResetModel();
}

// The table's pointer is already cleared by now, so the model only forgets its rows.
void PlaylistModel::onTableDestroyed() {
    startReset();
    table_ = nullptr;
    rebuildEntries();
    endResetModel();
}

void PlaylistModel::onAboutToReset() {
    if (!suspended_) {
        startReset();
    }
}

void PlaylistModel::startReset() {
    emit rowsAboutToGo();
    beginResetModel();
}

void PlaylistModel::onReset() {
    if (!suspended_) {
        rebuildEntries();
        endResetModel();
    }
}

}  // namespace orvia
