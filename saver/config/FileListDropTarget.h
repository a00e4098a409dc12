#pragma once

#include <QObject>

class QDragMoveEvent;
class QDropEvent;
class QTableView;

namespace orvia {

class FileSource;

// Files dropped onto the file grid join the current favorites list, in front of the
// row under the drop point (at the end when there is none). A dropped folder gives
// its own files, not those of its sub-folders, and leaves hidden and system entries
// out. The favorites source offers to link the files; the folder source offers to
// copy or move them, as a file manager shows, but the drop does nothing there.
class FileListDropTarget : public QObject {
    Q_OBJECT
public:
    // Both must outlive the target; it watches the grid's viewport.
    FileListDropTarget(QTableView& grid, FileSource& source, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inFavoritesSource() const;
    void offerDrop(QDragMoveEvent& event) const;
    void dropFiles(QDropEvent& event);
    // False when the user asked to stop adding.
    bool addDroppedItem(const QString& name, int beforeKey);
    bool addFolderFiles(const QString& folder, int beforeKey);

    QTableView& grid_;
    FileSource& source_;
};

}  // namespace orvia
