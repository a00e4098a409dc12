#include "saver/library/PlaylistModel.h"

#include "saver/library/PlaylistTable.h"

#include "saver/library/MediaKind.h"
#include "saver/library/PlaylistRowDetails.h"

#include "common/DateTime.h"
#include "common/NaturalOrder.h"
#include "common/PathRoutines.h"
#include "common/TextRoutines.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace orvia {

namespace {

struct ColumnDesign {
    const char* name;
    const char* caption;
};

// In design order; the icon column has no caption in the header.
constexpr ColumnDesign kColumns[PlaylistModel::ColumnCount] = {
    {"FileGridIcon", ""},
    {"FileGridFileID", "FileID"},
    {"FileGridFilename", "Filename"},
    {"FileGridPath", "Path"},
    {"FileGridPathID", "PathID"},
    {"FileGridSize", "File Size"},
    {"FileGridZMTType", "ZMT Type"},
    {"FileGridFileType", "Windows Type"},
    {"FileGridDate", "File Date"},
    {"FileGridAttributes", "Attributes"},
    {"FileGridDescription", "Description"},
    {"FileGridStorageMethod", "StorageMethod"},
    {"FileGridDimensions", "Dimensions"},
};

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The columns that sort by a number of the row; every other column sorts by its text.
std::optional<int> compareNumbers(const PlaylistRow& a, const PlaylistRow& b, int column) {
    switch (column) {
    case PlaylistModel::colFileID: return threeWay(a.FileID, b.FileID);
    case PlaylistModel::colPathID: return threeWay(a.PathID, b.PathID);
    case PlaylistModel::colFileDate: return threeWay(a.FileDate, b.FileDate);
    case PlaylistModel::colFileSize: return threeWay(a.FileSize, b.FileSize);
    case PlaylistModel::colStorageMethod: return threeWay(a.StorageMethod, b.StorageMethod);
    default: return std::nullopt;
    }
}

bool sortsByNumber(int column) {
    const PlaylistRow row;
    return compareNumbers(row, row, column).has_value();
}

}  // namespace

QString PlaylistModel::columnName(int column) {
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumns[column].name) : QString();
}

int PlaylistModel::columnOfName(const QString& name) {
    for (int column = 0; column < ColumnCount; ++column) {
        if (name.compare(QLatin1String(kColumns[column].name), Qt::CaseInsensitive) == 0) {
            return column;
        }
    }
    return -1;
}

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
    if (role == Qt::DecorationRole && index.column() == colIcon && tableIndex >= 0 && details_) {
        return details_->icon(table_->rowAt(tableIndex));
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
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (role) {
    case Qt::DisplayRole: return QString::fromLatin1(kColumns[section].caption);
    case Qt::ToolTipRole: return section == colIcon ? QStringLiteral("Icon") : QVariant();
    case FooterRole: return footerText(section);
    default: return QAbstractTableModel::headerData(section, orientation, role);
    }
}

void PlaylistModel::setDetails(const PlaylistRowDetails* details) {
    if (details == details_) {
        return;
    }
    startReset();
    details_ = details;
    rebuildEntries();
    endResetModel();
}

void PlaylistModel::setHideExtensions(bool hide) {
    if (hide == hideExtensions_) {
        return;
    }
    startReset();
    hideExtensions_ = hide;
    rebuildEntries();
    endResetModel();
}

// Size below 0 and date 0 mean "unknown" (a missing file) and show as empty cells.
QString PlaylistModel::cellText(int tableIndex, int column) const {
    const PlaylistRow& row = table_->rowAt(tableIndex);
    switch (column) {
    case colFileID: return QString::number(row.FileID);
    case colFilename: return hideExtensions_ ? NameWithoutExtension(row.Filename) : row.Filename;
    case colPath: return row.Path;
    case colPathID: return QString::number(row.PathID);
    case colFileSize: return row.FileSize < 0 ? QString() : FileSizeText(row.FileSize, 1);
    case colZMTFileType: return MediaKindName(MediaKindFromCode(row.ZMTFileType));
    case colFileDate: return row.FileDate == 0 ? QString() : DateTimeText(row.FileDate);
    case colStorageMethod: return QString();
    case colFileType: return details_ ? details_->typeName(row) : QString();
    case colAttributes: return details_ ? details_->attributes(row) : QString();
    case colDescription: return details_ ? details_->description(row) : QString();
    case colDimensions: return details_ ? details_->dimensions(row) : QString();
    default: return {};
    }
}

QString PlaylistModel::footerText(int column) const {
    if (column != colPath && column != colZMTFileType && column != colFileType) {
        return {};
    }
    const int files = table_ && !suspended_ ? table_->rowCount() : 0;
    return QStringLiteral("(%1 Files)").arg(files);
}

std::vector<QString> PlaylistModel::columnTexts(int column) const {
    std::vector<QString> texts;
    if (column < 0 || sortsByNumber(column)) {
        return texts;
    }
    texts.reserve(static_cast<size_t>(table_->rowCount()));
    for (int tableIndex = 0; tableIndex < table_->rowCount(); ++tableIndex) {
        texts.push_back(cellText(tableIndex, column));
    }
    return texts;
}

// The rows are kept in order through every change, so the same sort again has nothing
// to do; on a large list it would cost a full reordering.
void PlaylistModel::sort(int column, Qt::SortOrder order) {
    const int sortColumn = column >= 0 && column < ColumnCount ? column : -1;
    if (sortColumn == sortColumn_ && order == sortOrder_) {
        return;
    }
    startReset();
    sortColumn_ = sortColumn;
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
// keep their table order. Headings go in front of every new group value. The texts of
// text columns are taken once, so a sort looks each file up only once.
void PlaylistModel::rebuildEntries() {
    entries_.clear();
    displayRowByKey_.clear();
    if (!table_ || suspended_ || showsTableOrder()) {
        return;
    }
    const std::vector<QString> groupTexts = columnTexts(groupColumn_);
    const std::vector<QString> sortTexts = columnTexts(sortColumn_);
    const NaturalOrder texts;
    const auto compare = [&](int column, const std::vector<QString>& columnTexts, int a, int b) {
        if (!columnTexts.empty()) {
            return texts.compare(columnTexts[static_cast<size_t>(a)], columnTexts[static_cast<size_t>(b)]);
        }
        return compareNumbers(table_->rowAt(a), table_->rowAt(b), column).value_or(0);
    };
    std::vector<int> order(static_cast<size_t>(table_->rowCount()));
    std::iota(order.begin(), order.end(), 0);
    const int direction = sortOrder_ == Qt::DescendingOrder ? -1 : 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (groupColumn_ >= 0) {
            if (const int byGroup = compare(groupColumn_, groupTexts, a, b); byGroup != 0) {
                return byGroup < 0;
            }
        }
        return sortColumn_ >= 0 && direction * compare(sortColumn_, sortTexts, a, b) < 0;
    });
    entries_.reserve(order.size());
    QString heading;
    for (int tableIndex : order) {
        if (groupColumn_ >= 0) {
            const QString value =
                groupTexts.empty() ? cellText(tableIndex, groupColumn_) : groupTexts[static_cast<size_t>(tableIndex)];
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
