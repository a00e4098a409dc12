#include "saver/config/FileSortingMenu.h"

#include "saver/library/FileRecords.h"
#include "saver/settings/TSettings.h"

namespace orvia {

FileSortingMenu::FileSortingMenu(FileRecords& records, PlaylistModel& model, TSettings& settings, QWidget* parent)
    : QMenu(QStringLiteral("File Sorting"), parent), records_(records), model_(model), settings_(settings) {
    connect(this, &QMenu::aboutToShow, this, &FileSortingMenu::build);
    // Every sort ends in a reset of the model, be it from this menu, a header click or the stored layout.
    connect(&model_, &QAbstractItemModel::modelReset, this, &FileSortingMenu::recordSort);
}

void FileSortingMenu::build() {
    clear();
    const int sorted = records_.folderSortColumn();
    const bool ascending = sorted < 0 || records_.folderSortOrder() == Qt::AscendingOrder;
    for (const int column : kSortColumns) {
        const QString caption = model_.headerData(column, Qt::Horizontal).toString();
        QAction* action = addAction(QStringLiteral("Sort by ") + caption, this, [this, column] { sortBy(column); });
        action->setCheckable(true);
        action->setChecked(column == sorted);
    }
    QAction* none =
        addAction(QStringLiteral("No Sorting"), this, [this] { records_.setFolderSort(-1, Qt::AscendingOrder); });
    none->setCheckable(true);
    none->setChecked(sorted < 0);
    addSeparator();
    QAction* ascendingAction = addAction(QStringLiteral("Ascending"), this, &FileSortingMenu::reverse);
    ascendingAction->setCheckable(true);
    ascendingAction->setChecked(ascending);
}

void FileSortingMenu::sortBy(int column) {
    if (column == records_.folderSortColumn()) {
        reverse();
        return;
    }
    records_.setFolderSort(column, Qt::AscendingOrder);
}

// With nothing sorted there is no direction to turn round.
void FileSortingMenu::reverse() {
    const int sorted = records_.folderSortColumn();
    if (sorted < 0) {
        return;
    }
    const bool ascending = records_.folderSortOrder() == Qt::AscendingOrder;
    records_.setFolderSort(sorted, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// The favorites list shows unsorted in its own order; that says nothing about the folder's sort.
void FileSortingMenu::recordSort() {
    if (!records_.showsFolderList()) {
        return;
    }
    settings_.NoCacheSortColumn = PlaylistModel::columnName(model_.sortColumn());
    settings_.NoCacheSortAscending = model_.sortOrder() == Qt::AscendingOrder;
}

}  // namespace orvia
