#include "saver/config/FileListDropTarget.h"

#include "common/NaturalOrder.h"
#include "platform/DialogService.h"
#include "platform/FileNameBytes.h"
#include "saver/config/SourcePage.h"
#include "saver/library/FoundFileReader.h"
#include "saver/run/FileSource.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace orvia {

namespace {

constexpr int kAppend = -1;

// The local file a dropped URL names, by the exact bytes of its name, so that a name
// that is not UTF-8 reaches its file: QUrl decodes the path as UTF-8 and replaces what
// does not decode, but its percent-encoded form holds every byte. Empty for other URLs.
QString localFileOfUrl(const QUrl& url) {
    if (!url.isLocalFile()) {
        return {};
    }
    return FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

// The files of `folder` that may join a list, in name order: no sub-folders, no hidden
// or system entries. Nothing when the folder cannot be read.
std::optional<QStringList> filesOfFolder(const QString& folder) {
    FoundFileReader reader(folder.endsWith(u'/') ? folder : folder + u'/');
    if (!reader.isOpen()) {
        return std::nullopt;
    }
    QStringList files;
    FoundFile entry;
    while (reader.next(entry)) {
        if (!entry.is(FileAttribute::Directory) && !entry.is(FileAttribute::Hidden) &&
            !entry.is(FileAttribute::System)) {
            files.append(entry.folder + entry.name);
        }
    }
    std::sort(files.begin(), files.end(), NaturalOrder());
    return files;
}

}  // namespace

FileListDropTarget::FileListDropTarget(QTableView& grid, FileSource& source, QObject* parent)
    : QObject(parent), grid_(grid), source_(source) {
    grid_.viewport()->setAcceptDrops(true);
    grid_.viewport()->installEventFilter(this);
}

bool FileListDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: offerDrop(static_cast<QDragMoveEvent&>(*event)); return true;
    case QEvent::Drop: dropFiles(static_cast<QDropEvent&>(*event)); return true;
    default: return QObject::eventFilter(watched, event);
    }
}

bool FileListDropTarget::inFavoritesSource() const {
    return source_.records().CurrentMode() == SourcePage::kFavoritesMode;
}

// The favorites list only refers to the files, so the cursor shows a link there.
void FileListDropTarget::offerDrop(QDragMoveEvent& event) const {
    if (!event.mimeData()->hasUrls()) {
        event.ignore();
        return;
    }
    if (inFavoritesSource() && event.possibleActions().testFlag(Qt::LinkAction)) {
        event.setDropAction(Qt::LinkAction);
        event.accept();
        return;
    }
    event.acceptProposedAction();
}

void FileListDropTarget::dropFiles(QDropEvent& event) {
    if (!inFavoritesSource() || !event.mimeData()->hasUrls()) {
        event.ignore();
        return;
    }
    event.setDropAction(Qt::LinkAction);
    event.accept();
    const QModelIndex under = grid_.indexAt(event.position().toPoint());
    const int beforeKey = under.isValid() ? source_.GridControl().RowKey(under.row()) : kAppend;
    for (const QUrl& url : event.mimeData()->urls()) {
        const QString name = localFileOfUrl(url);
        if (!name.isEmpty() && !addDroppedItem(name, beforeKey)) {
            break;
        }
    }
}

bool FileListDropTarget::addDroppedItem(const QString& name, int beforeKey) {
    const std::optional<PathStatus> status = StatPath(name);
    if (status && status->isFolder) {
        return addFolderFiles(name, beforeKey);
    }
    source_.bookmarks().SetBookmarkFileChanged(true);
    return source_.bookmarks().favorites().AddFileToFavorites(name, beforeKey, true);
}

// The files of a dropped folder were chosen together, so none of them is asked about.
bool FileListDropTarget::addFolderFiles(const QString& folder, int beforeKey) {
    const std::optional<QStringList> files = filesOfFolder(folder);
    if (!files) {
        ShowMessage(MessageIcon::Information, QStringLiteral("Unable to change to the folder, %1.").arg(folder),
                    MessageButtons::OK, &grid_);
        return true;
    }
    for (const QString& file : *files) {
        if (!source_.bookmarks().favorites().AddFileToFavorites(file, beforeKey, false)) {
            return false;
        }
    }
    return true;
}

}  // namespace orvia
