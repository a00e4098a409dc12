#pragma once

#include <QObject>
#include <QStringList>

class QDragMoveEvent;
class QDropEvent;
class QTableView;
class QUrl;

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

    // The local file a dropped URL names, by the exact bytes of its name, so that a
    // name that is not UTF-8 reaches the file it came from. Empty for other URLs.
    static QString LocalFileOfUrl(const QUrl& url);
    // The files of `folder` that may join a list, in name order: no sub-folders,
    // no hidden or system entries. Empty when the folder cannot be read.
    static QStringList FilesOfFolder(const QString& folder, bool* readable = nullptr);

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
