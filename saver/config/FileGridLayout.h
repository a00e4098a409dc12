#pragma once

#include "saver/settings/GridLayout.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QTableView;

namespace orvia {

class PlaylistModel;

// The layout of the file grid's columns as the user leaves it: which show, in what
// order and width, the grouping and sort of the rows and whether the group panel shows. It puts a stored layout on
// the grid and reads the grid back into one. A hidden column keeps the width it last
// showed with.
class FileGridLayout : public QObject {
    Q_OBJECT
public:
    // The grid must show `model`; both must outlive this object.
    FileGridLayout(QTableView& grid, PlaylistModel& model, QObject* parent = nullptr);

    // The grid as designed: icon, name, size, type, date and dimensions showing, the
    // rows sorted by name ascending.
    static GridLayout Design();

    // Orders, shows, hides and sizes the columns, groups the rows and sorts them, and
    // shows or hides the group panel; a column the layout does not name keeps its
    // place. FlatStyle and AutoPreview are kept to be written back.
    void apply(const GridLayout& layout);
    // The grid as it is now; the sort is `sortColumn` in `order` (no sort for -1),
    // since the favorites list shows unsorted while the folder list keeps its sort.
    GridLayout capture(int sortColumn, Qt::SortOrder order) const;

    // Whether the group panel shows above the grid; stored with the layout.
    bool groupPanelShown() const { return applied_.showGroupPanel; }
    void setGroupPanelShown(bool shown);

signals:
    void groupPanelShownChanged(bool shown);

private:
    void rememberWidth(int column, int width);

    QTableView& grid_;
    PlaylistModel& model_;
    GridLayout applied_;
    QHash<int, int> widths_;  // by column, the last width each showed with
};

}  // namespace orvia
