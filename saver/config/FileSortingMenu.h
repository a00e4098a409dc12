#pragma once

#include "saver/library/PlaylistModel.h"

#include <QMenu>

namespace orvia {

class FileRecords;
struct TSettings;

// The "Sorting" menu of the folder source: "Sort by " and a column caption for the file
// name, size, Windows type and date columns, "No Sorting" and "Ascending". It sorts the
// folder list as a click on a column header does, so the header's sort indicator and
// the menu always agree. Whichever way the folder list's sort changes, the settings
// NoCacheSortColumn (the column's name, empty for none) and NoCacheSortAscending follow.
class FileSortingMenu : public QMenu {
    Q_OBJECT
public:
    // All three must outlive the menu.
    FileSortingMenu(FileRecords& records, PlaylistModel& model, TSettings& settings, QWidget* parent = nullptr);

    // The columns the menu offers, in menu order.
    static constexpr int kSortColumns[] = {PlaylistModel::colFilename, PlaylistModel::colFileSize,
                                           PlaylistModel::colFileType, PlaylistModel::colFileDate};

private:
    void build();
    // A column chosen again turns the sort round; a new column sorts ascending.
    void sortBy(int column);
    void reverse();
    void recordSort();

    FileRecords& records_;
    PlaylistModel& model_;
    TSettings& settings_;
};

}  // namespace orvia
