#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QPoint;
class QWidget;

namespace orvia {

class TKFileDisplayController;

// The file list's views on the configuration window: the file grid (full details and
// file names) and the thumbnail grid (the three thumbnail views). It shows the one the
// display controller's mode asks for, keeps the focused row in view, repaints when
// asked, and returns the grid to where it was scrolled after the rows change.
class FileListViews : public QObject {
    Q_OBJECT
public:
    explicit FileListViews(TKFileDisplayController& controller, QObject* parent = nullptr);

    // Both optional; the grid takes the controller's model and selection.
    void setAttachedGrid(QAbstractItemView* grid);
    void setAttachedThumbnailGrid(QWidget* thumbnails);

    // Key of the file row under a point of the file grid's viewport, -1 if none (or
    // when a thumbnail view is shown).
    int KeyAtPoint(const QPoint& point) const;
    // The widget of the current view, null when it is not attached.
    QWidget* ActiveView() const;
    void FocusActiveView();

private:
    void showCurrentView();
    void scrollToFocus();
    void repaint();
    void keepTopRow();
    void restoreTopRow(bool scrollBack);

    TKFileDisplayController& controller_;
    QPointer<QAbstractItemView> grid_;
    QPointer<QWidget> thumbnails_;
    int keptTopRow_ = -1;
};

}  // namespace orvia
