#include "saver/library/PlaylistTable.h"

#include <algorithm>

namespace orvia {

namespace {

PlaylistRow cutToFields(PlaylistRow row) {
    row.Filename = CutToField(row.Filename, PlaylistTable::kFilenameWidth);
    row.Path = CutToField(row.Path, PlaylistTable::kPathWidth);
    row.OriginalExtension = CutToField(row.OriginalExtension, PlaylistTable::kExtensionWidth);
    return row;
}

}  // namespace

QString CutToField(const QString& text, int width) {
    return text.left(width);
}

PlaylistTable::PlaylistTable(QObject* parent) : QObject(parent) {}

void PlaylistTable::open() {
    open_ = true;
}

void PlaylistTable::close() {
    if (!open_) {
        return;
    }
    discardRows();
    open_ = false;
    nextKey_ = 1;
}

int PlaylistTable::append(const PlaylistRow& row) {
    return store(rowCount(), row);
}

int PlaylistTable::insertBeforeCurrent(const PlaylistRow& row) {
    return store(current_ < 0 ? rowCount() : current_, row);
}

int PlaylistTable::store(int index, const PlaylistRow& row) {
    if (!open_) {
        return -1;
    }
    PlaylistRow stored = sharingTexts(cutToFields(row));
    stored.KeyID = nextKey_++;
    emit rowAboutToBeInserted(index);
    rows_.insert(rows_.begin() + index, stored);
    renumberFrom(index);
    indexRow(stored);
    current_ = index;
    emit rowInserted(index);
    return stored.KeyID;
}

int PlaylistTable::indexOfKey(int key) const {
    return indexByKey_.value(key, -1);
}

int PlaylistTable::indexOfFile(const QString& name, const QString& folder) const {
    if (folder.isEmpty()) {
        return firstIndexAmong(keysByName_.value(name));
    }
    return firstIndexAmong(keysByFile_.value({name, folder}));
}

bool PlaylistTable::hasFile(const QString& name, const QString& folder) const {
    return keysByFile_.contains({name, folder});
}

int PlaylistTable::firstIndexAmong(const KeyList& keys) const {
    int first = -1;
    for (int key : keys) {
        const int index = indexOfKey(key);
        if (first < 0 || index < first) {
            first = index;
        }
    }
    return first;
}

int PlaylistTable::currentKey() const {
    return current_ < 0 ? -1 : rowAt(current_).KeyID;
}

bool PlaylistTable::setCurrentIndex(int index) {
    if (index < 0 || index >= rowCount()) {
        return false;
    }
    current_ = index;
    return true;
}

bool PlaylistTable::locateKey(int key) {
    return setCurrentIndex(indexOfKey(key));
}

bool PlaylistTable::locateFile(const QString& name, const QString& folder) {
    return setCurrentIndex(indexOfFile(name, folder));
}

bool PlaylistTable::updateRow(int key, const PlaylistRow& values) {
    const int index = indexOfKey(key);
    if (index < 0) {
        return false;
    }
    PlaylistRow& row = rows_[static_cast<size_t>(index)];
    unindexRow(row);
    row = sharingTexts(cutToFields(values));
    row.KeyID = key;
    indexRow(row);
    emit rowChanged(index);
    return true;
}

bool PlaylistTable::removeKey(int key) {
    const int index = indexOfKey(key);
    if (index < 0) {
        return false;
    }
    emit rowAboutToBeRemoved(index);
    unindexRow(rowAt(index));
    indexByKey_.remove(key);
    rows_.erase(rows_.begin() + index);
    renumberFrom(index);
    current_ = std::min(index, rowCount() - 1);
    emit rowRemoved(index);
    return true;
}

void PlaylistTable::clear() {
    discardRows();
}

void PlaylistTable::discardRows() {
    emit aboutToReset();
    rows_.clear();
    indexByKey_.clear();
    keysByName_.clear();
    keysByFile_.clear();
    sharedTexts_.clear();
    current_ = -1;
    emit reset();
}

PlaylistRow PlaylistTable::sharingTexts(PlaylistRow row) {
    for (QString* text : {&row.Path, &row.OriginalExtension, &row.Extension.text}) {
        *text = *sharedTexts_.insert(*text);
    }
    return row;
}

void PlaylistTable::indexRow(const PlaylistRow& row) {
    keysByName_[row.Filename].append(row.KeyID);
    keysByFile_[{row.Filename, row.Path}].append(row.KeyID);
}

void PlaylistTable::unindexRow(const PlaylistRow& row) {
    const auto dropKey = [&row](auto& index, const auto& text) {
        auto found = index.find(text);
        if (found == index.end()) {
            return;
        }
        found->removeOne(row.KeyID);
        if (found->isEmpty()) {
            index.erase(found);
        }
    };
    dropKey(keysByName_, row.Filename);
    dropKey(keysByFile_, FileKey{row.Filename, row.Path});
}

// Rows from `index` on moved by one place; their positions in the key index follow.
void PlaylistTable::renumberFrom(int index) {
    for (int i = index; i < rowCount(); ++i) {
        indexByKey_[rowAt(i).KeyID] = i;
    }
}

}  // namespace orvia
