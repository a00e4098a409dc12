#include "saver/library/TKFileDisplayController.h"

#include "common/PathRoutines.h"
#include "platform/OrviaError.h"
#include "saver/library/PlaylistTable.h"
#include "saver/library/TFileRecord.h"

#include <QRandomGenerator>

#include <algorithm>

namespace orvia {

namespace {

int systemRandom(int bound) {
    return static_cast<int>(QRandomGenerator::global()->bounded(bound));
}

bool isThumbnailMode(int mode) {
    return mode >= TKFileDisplayController::dmFilenames && mode <= TKFileDisplayController::dmLargeThumbnails;
}

}  // namespace

TKFileDisplayController::TKFileDisplayController(QObject* parent)
    : QObject(parent), model_(this), selection_(&model_, this), order_(systemRandom) {
    // The focus and the selection survive every change of the rows: what was focused
    // before a reset or a deletion is focused again, else the first row.
    connect(&model_, &PlaylistModel::rowsAboutToGo, this, &TKFileDisplayController::rememberFocus);
    connect(&model_, &QAbstractItemModel::modelReset, this, &TKFileDisplayController::restoreFocus);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &TKFileDisplayController::restoreFocus);
    connect(&selection_, &QItemSelectionModel::selectionChanged, this, [this] { selectedKeysStale_ = true; });
    // The table's current row follows the focus, as a data-aware grid moves its dataset.
    connect(&selection_, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        const int tableIndex = model_.tableIndexAt(current.row());
        if (table() && tableIndex >= 0) {
            table()->setCurrentIndex(tableIndex);
        }
    });
}

void TKFileDisplayController::setTable(PlaylistTable* table) {
    // Read before the switch: focusing rows during it moves the table's current row.
    const int currentKey = table ? table->currentKey() : -1;
    model_.setTable(table);
    if (!FocusKey(currentKey)) {
        FirstRow();
    }
}

void TKFileDisplayController::setRandomSource(PlayOrder::RandomSource random) {
    order_.setRandomSource(std::move(random));
}

// ---- Paths ----

void TKFileDisplayController::SetWildcardValue(const QString& value) {
    QString stored = ExcludeSlash(value);
    if (stored.size() == 2 && stored.endsWith(u':')) {
        stored.chop(1);
    }
    wildcardValue_ = stored;
}

QString TKFileDisplayController::FixPath(const QString& folder, bool trailingBackslash) {
    QString fixed = TrimmedPath(folder);
    if (fixed.isEmpty()) {
        return {};
    }
    if (fixed.startsWith(u'!')) {
        const qsizetype labelEnd = fixed.indexOf(u'!', 1);
        fixed = fixed.mid(labelEnd < 0 ? 1 : labelEnd + 1);
    }
    if (fixed.startsWith(u'%')) {
        fixed = expandWildcard(fixed);
    }
    return trailingBackslash ? IncludeSlash(fixed) : ExcludeSlash(fixed);
}

QString TKFileDisplayController::expandWildcard(const QString& folder) {
    QString drive = wildcardValue_;
    if (drive.isEmpty() && GetWildcardValue) {
        GetWildcardValue(drive, folder);
    }
    return ExpandWildcardPath(folder, drive);
}

// ---- Reading rows ----

bool TKFileDisplayController::RowToFileRecord(int row, TFileRecord& record) {
    const PlaylistRow* found = model_.rowAt(row);
    if (!found) {
        record.clear();
        return false;
    }
    record.ItemNo = found->KeyID;
    record.FileID = found->FileID;
    record.PathID = found->PathID;
    record.Filename = found->Filename;
    record.Path = FixPath(found->Path, true);
    record.FullName = record.Path + record.Filename;
    record.OriginalExtension = found->OriginalExtension;
    record.Extension = found->Extension;
    record.Kind = MediaKindFromCode(found->ZMTFileType);
    record.StorageMethod = static_cast<qint16>(found->StorageMethod);
    record.LoadScale = 1;
    record.Zoom = kZoomActualSize;
    record.IsFalseExtension = false;
    return true;
}

QString TKFileDisplayController::RowFilename(int row) const {
    const PlaylistRow* found = model_.rowAt(row);
    return found ? found->Filename : QString();
}

QString TKFileDisplayController::RowFolder(int row) {
    const PlaylistRow* found = model_.rowAt(row);
    return found ? FixPath(found->Path, true) : QString();
}

QString TKFileDisplayController::RowFullName(int row) {
    const PlaylistRow* found = model_.rowAt(row);
    return found ? FixPath(found->Path, true) + found->Filename : QString();
}

TDateTime TKFileDisplayController::RowDate(int row) const {
    const PlaylistRow* found = model_.rowAt(row);
    return found ? found->FileDate : 0;
}

int TKFileDisplayController::RowKey(int row) const {
    return model_.keyAt(row);
}

int TKFileDisplayController::FocusedRow() const {
    const QModelIndex current = selection_.currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TKFileDisplayController::FocusedKey() const {
    return model_.keyAt(FocusedRow());
}

// ---- Moving the focus ----

bool TKFileDisplayController::focusRow(int row) {
    if (row < 0 || row >= model_.rowCount()) {
        return false;
    }
    const QModelIndex index = model_.index(row, 0);
    selection_.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit focusedKeyChanged(model_.keyAt(row));
    return true;
}

// The nearest file row after (step 1) or before (step -1) `row`; -1 if none.
int TKFileDisplayController::fileRowFrom(int row, int step) const {
    for (int candidate = row + step; candidate >= 0 && candidate < model_.rowCount(); candidate += step) {
        if (!model_.isGroupRow(candidate)) {
            return candidate;
        }
    }
    return -1;
}

int TKFileDisplayController::firstFileRow() const {
    return fileRowFrom(-1, 1);
}

int TKFileDisplayController::lastFileRow() const {
    return fileRowFrom(model_.rowCount(), -1);
}

bool TKFileDisplayController::FocusKey(int key) {
    return focusRow(model_.displayRowOfKey(key));
}

void TKFileDisplayController::FocusKeyOrFail(int key) {
    if (!FocusKey(key)) {
        throw OrviaError(QStringLiteral("No file with key %1").arg(key));
    }
}

// Moves up to `count` file rows in the direction `step`, stopping at either end.
bool TKFileDisplayController::stepRows(int count, int step) {
    BrowseDirection = static_cast<qint16>(step);
    const int focused = FocusedRow();
    if (focused < 0) {
        return FirstRow();
    }
    int row = focused;
    for (int moved = 0; moved < count; ++moved) {
        const int next = fileRowFrom(row, step);
        if (next < 0) {
            break;
        }
        row = next;
    }
    return row == focused || focusRow(row);
}

bool TKFileDisplayController::NextRow() {
    return stepRows(1, 1);
}

bool TKFileDisplayController::PreviousRow() {
    return stepRows(1, -1);
}

bool TKFileDisplayController::PageDown() {
    return stepRows(kPageRows, 1);
}

bool TKFileDisplayController::PageUp() {
    return stepRows(kPageRows, -1);
}

bool TKFileDisplayController::FirstRow() {
    return focusRow(firstFileRow());
}

bool TKFileDisplayController::isInFirstGroup(int row) const {
    if (!model_.isGroupRow(0)) {
        return false;
    }
    for (int candidate = 1; candidate <= row; ++candidate) {
        if (model_.isGroupRow(candidate)) {
            return false;
        }
    }
    return true;
}

bool TKFileDisplayController::HomeRow() {
    const int focused = FocusedRow();
    if (focused == 0 || (focused > 0 && isInFirstGroup(focused))) {
        return true;
    }
    return FirstRow();
}

bool TKFileDisplayController::LastRow() {
    const int last = lastFileRow();
    if (last >= 0 && last == FocusedRow()) {
        return true;
    }
    return focusRow(last);
}

void TKFileDisplayController::GotoIndex(int n) {
    if (n < 0 || !HasRows() || displayMode_ == dmNone) {
        return;
    }
    int row = firstFileRow();
    for (int position = 0; position < n; ++position) {
        const int next = fileRowFrom(row, 1);
        if (next < 0) {
            break;
        }
        row = next;
    }
    focusRow(row);
}

int TKFileDisplayController::CurrentIndex() const {
    const int focused = FocusedRow();
    if (focused < 0 || model_.isGroupRow(focused)) {
        return -1;
    }
    if (model_.groupColumn() < 0) {
        return focused;
    }
    int position = 0;
    for (int row = 0; row < focused; ++row) {
        position += model_.isGroupRow(row) ? 0 : 1;
    }
    return position;
}

void TKFileDisplayController::HandleKeyDown(int keyCode, Qt::KeyboardModifiers shift) {
    if (IsThumbnailView()) {
        emit thumbnailKeyDown(keyCode, shift);
    }
}

void TKFileDisplayController::HandleKey(int keyCode, Qt::KeyboardModifiers shift) {
    if (keyCode == VK_LEFT || keyCode == VK_UP) {
        BrowseDirection = -1;
    } else if (keyCode == VK_RIGHT || keyCode == VK_DOWN) {
        BrowseDirection = 1;
    }
    if (IsThumbnailView()) {
        emit thumbnailKeyUp(keyCode, shift);
        return;
    }
    switch (keyCode) {
    case VK_PRIOR: PageUp(); break;
    case VK_NEXT: PageDown(); break;
    case VK_END: LastRow(); break;
    case VK_HOME: HomeRow(); break;
    case VK_RIGHT:
    case VK_DOWN: NextRow(); break;
    case VK_LEFT:
    case VK_UP: PreviousRow(); break;
    default: break;
    }
}

// ---- Play order ----

QList<int> TKFileDisplayController::collectKeys(bool selectedOnly) {
    if (selectedOnly) {
        return SelectedKeys();
    }
    QList<int> keys;
    keys.reserve(model_.rowCount());
    for (int row = 0; row < model_.rowCount(); ++row) {
        if (const int key = model_.keyAt(row); key >= 0) {
            keys.append(key);
        }
    }
    return keys;
}

void TKFileDisplayController::BuildPlayOrder(bool selectedOnly) {
    const QList<int> keys = collectKeys(selectedOnly);
    order_.build(keys, static_cast<int>(keys.indexOf(FocusedKey())), order_.method(), selectedOnly);
}

// An order of selected rows keeps its keys: the selection it came from may be gone.
void TKFileDisplayController::rebuildFromStart() {
    if (order_.selectedOnly()) {
        order_.restart();
        return;
    }
    order_.build(collectKeys(false), -1, order_.method(), false);
}

void TKFileDisplayController::rebuildFromFocus() {
    if (order_.selectedOnly()) {
        order_.restart();
        return;
    }
    BuildPlayOrder(false);
}

bool TKFileDisplayController::NextInOrder() {
    if (order_.atEnd()) {
        order_.markRebuild();
    }
    if (order_.rebuildMarked()) {
        rebuildFromStart();
    } else if (order_.methodMarked()) {
        rebuildFromFocus();
    }
    const int key = order_.advance();
    return key >= 0 && FocusKey(key);
}

// Right after a refresh the rebuilt order has nothing before its start, so the
// focus stays where it is.
bool TKFileDisplayController::PreviousInOrder() {
    if (order_.position() <= 0) {
        return false;
    }
    if (order_.rebuildMarked()) {
        rebuildFromStart();
        return false;
    }
    return FocusKey(order_.stepBack());
}

void TKFileDisplayController::SyncOrderPosition() {
    const int key = FocusedKey();
    if (order_.method() == PlayOrder::Random || key < 0) {
        return;
    }
    if (order_.rebuildMarked()) {
        rebuildFromStart();
    }
    order_.moveTo(key);
}

void TKFileDisplayController::SetSlideshowMethod(int method) {
    order_.setMethod(method);
}

// ---- Selection and counts ----

QList<int> TKFileDisplayController::SelectedKeys() {
    if (selectedKeysStale_) {
        QList<int> rows;
        for (const QModelIndex& index : selection_.selectedRows()) {
            rows.append(index.row());
        }
        std::sort(rows.begin(), rows.end());
        selectedKeys_.clear();
        for (int row : rows) {
            if (const int key = model_.keyAt(row); key >= 0) {
                selectedKeys_.append(key);
            }
        }
        selectedKeysStale_ = false;
    }
    return selectedKeys_;
}

int TKFileDisplayController::SelectedCount() {
    return static_cast<int>(SelectedKeys().size());
}

bool TKFileDisplayController::HasSelection() {
    return SelectedCount() > 0;
}

bool TKFileDisplayController::HasMultipleSelection() {
    return SelectedCount() > 1;
}

bool TKFileDisplayController::HasRows() const {
    return RowCount() > 0;
}

int TKFileDisplayController::RowCount() const {
    return table() ? table()->rowCount() : 0;
}

void TKFileDisplayController::SelectAll() {
    const int rows = model_.rowCount();
    if (rows == 0) {
        return;
    }
    const QItemSelection all(model_.index(0, 0), model_.index(rows - 1, PlaylistModel::ColumnCount - 1));
    selection_.select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TKFileDisplayController::ClearSelection() {
    selection_.clearSelection();
}

// ---- Views ----

void TKFileDisplayController::SetFileDisplayMode(int mode) {
    if (mode == displayMode_) {
        return;
    }
    emit BeforeFileDisplayModeChange(mode);
    model_.clearGrouping();
    displayMode_ = mode;
    applyDisplayMode();
    emit AfterDisplayModeChange(mode);
}

void TKFileDisplayController::applyDisplayMode() {
    emit viewChanged();
    if (IsThumbnailView()) {
        emit thumbnailsRefreshRequested();
        emit focusedKeyChanged(FocusedKey());
    }
}

void TKFileDisplayController::CycleDisplayMode() {
    const bool wraps = displayMode_ < dmFullDetails || displayMode_ >= dmThumbnails;
    SetFileDisplayMode(wraps ? dmFullDetails : displayMode_ + 1);
}

void TKFileDisplayController::ClearGrouping() {
    model_.clearGrouping();
}

bool TKFileDisplayController::IsThumbnailView() const {
    return isThumbnailMode(displayMode_);
}

void TKFileDisplayController::Repaint() {
    emit repaintRequested();
}

void TKFileDisplayController::SetShowFilenameWithSmallThumbs(bool show) {
    ShowFilenameWithSmallThumbs = show;
    applyDisplayMode();
}

void TKFileDisplayController::SetShowDetailsWithThumbnails(bool show) {
    ShowDetailsWithThumbnails = show;
    applyDisplayMode();
}

// ---- Updating ----

void TKFileDisplayController::BeginUpdate() {
    updating_ = true;
    model_.setSuspended(true);
    emit thumbnailUpdatesHeld(true);
}

// Resuming resets the model, and a view resets its selection after the controller has
// seen the reset: the focus returns to the kept row once every view is done with it.
void TKFileDisplayController::EndUpdate() {
    model_.setSuspended(false);
    emit thumbnailUpdatesHeld(false);
    FocusKey(keptKey_);
    Refresh();
    updating_ = false;
}

void TKFileDisplayController::Refresh() {
    order_.markRebuild();
    selectedKeysStale_ = true;
    if (FocusedRow() < 0) {
        FirstRow();
    }
    Repaint();
    if (IsThumbnailView()) {
        emit thumbnailsRefreshRequested();
    }
}

// The focus is restored while the update still holds, so nothing that follows the
// focus acts on the rows before they are complete.
void TKFileDisplayController::ReplaceRows(bool keepFocus, const std::function<void()>& fill) {
    const int keptKey = keepFocus ? FocusedKey() : -1;
    BeginUpdate();
    fill();
    keptKey_ = keptKey;
    EndUpdate();
}

void TKFileDisplayController::rememberFocus() {
    if (model_.isSuspended()) {
        return;
    }
    keptKey_ = FocusedKey();
}

// The views scroll back to where they were only in interactive use; after an update
// the focused row alone is brought into view.
void TKFileDisplayController::restoreFocus() {
    selectedKeysStale_ = true;
    if (model_.isSuspended()) {
        return;
    }
    emit focusAboutToBeRestored(!updating_);
    if (!FocusKey(keptKey_)) {
        FirstRow();
    }
}

}  // namespace orvia
