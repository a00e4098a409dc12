#pragma once

#include <QFrame>
#include <QPoint>

class QLabel;
class QMouseEvent;
class QTableView;
class QToolButton;

namespace orvia {

class PlaylistModel;

// The group panel above the file grid. A column header dragged onto it groups the
// rows by that column; the panel then shows the column as a button, and a click on
// that button ends the grouping. With nothing grouped it invites the drag.
class FileGroupPanel : public QFrame {
    Q_OBJECT
public:
    // Both must outlive the panel; the grid must show `model`.
    FileGroupPanel(QTableView& grid, PlaylistModel& model, QWidget* parent = nullptr);

    QLabel& invitation() { return *invitation_; }
    QToolButton& groupButton() { return *groupButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGrouping();
    // The column whose header a press at `point` picks up, -1 for none.
    int columnGrabbedAt(const QPoint& point) const;
    bool isOverPanel(const QMouseEvent& event) const;
    // Ends the header's own drag where it began, so the column neither moves nor sorts.
    void cancelHeaderDrag(const QMouseEvent& release);

    QTableView& grid_;
    PlaylistModel& model_;
    QLabel* invitation_ = nullptr;
    QToolButton* groupButton_ = nullptr;
    int pressedColumn_ = -1;
    QPoint pressedAt_;
    bool cancelling_ = false;
};

}  // namespace orvia
