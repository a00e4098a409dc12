#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QPoint;
class QTableView;
class QWidget;

namespace orvia {

class FileGridHeaderMenu;
class FileGridLayout;
class FileGroupHeadings;
class FileGroupPanel;
class FileGroupRowDelegate;
class TKFileDisplayController;

// The file list's views on the configuration window: the file grid (full details and
// file names) and the thumbnail grid (the three thumbnail views). It shows the one the
// display controller's mode asks for, keeps the focused row in view, repaints when
// asked, and returns the grid to where it was scrolled after the rows change. The grid
// selects whole rows, several at a time, draws no lines, sorts by the column whose
// header is clicked (again: the other way round) and has the header menu. Grouped
// rows show a heading line per group; the group panel goes right above the grid in
// the grid's layout.
class FileListViews : public QObject {
    Q_OBJECT
public:
    explicit FileListViews(TKFileDisplayController& controller, QObject* parent = nullptr);
    ~FileListViews() override;

    // Both optional; the grid takes the controller's model and selection.
    void setAttachedGrid(QTableView* grid);
    // Null until a grid is attached.
    FileGridLayout* gridLayout() const { return gridLayout_.get(); }
    FileGridHeaderMenu* headerMenu() const { return headerMenu_.get(); }
    // Null until a grid that sits in a box layout is attached.
    FileGroupPanel* groupPanel() const;
    void setAttachedThumbnailGrid(QWidget* thumbnails);

    // Key of the file row under a point of the active view's viewport, -1 if none.
    int KeyAtPoint(const QPoint& point) const;
    // The widget of the current view, null when it is not attached.
    QWidget* ActiveView() const;
    void FocusActiveView();

private:
    bool thumbnailsShown() const;
    void showCurrentView();
    void scrollToFocus();
    void repaint();
    void keepTopRow();
    void restoreTopRow(bool scrollBack);
    void setGridLook(QTableView& grid);
    void placeGroupPanel(QTableView& grid);
    void sortByHeader(int column);
    void showSortIndicator();
    void noteStartingGroup();
    void keepStartingGroup();

    TKFileDisplayController& controller_;
    QPointer<QTableView> grid_;
    std::unique_ptr<FileGridLayout> gridLayout_;
    std::unique_ptr<FileGridHeaderMenu> headerMenu_;
    std::unique_ptr<FileGroupHeadings> groupHeadings_;
    std::unique_ptr<FileGroupRowDelegate> groupRows_;
    QPointer<FileGroupPanel> groupPanel_;
    QPointer<QWidget> thumbnails_;
    int keptTopRow_ = -1;
    int startingGroup_ = -1;
};

}  // namespace orvia
