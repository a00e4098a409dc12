#pragma once

#include <QPointer>
#include <QString>

class QTableView;

namespace orvia {

class FileListViews;
class TKFileDisplayController;
class TKThumbnailGrid;
struct TSettings;

// The Files tab's thumbnail views: the thumbnail grid placed beside the file grid in its
// layout, attached to the file list and configured from the settings, with its disk
// cache in the common cache folder.
class FileThumbnails {
public:
    static constexpr int kCellPadding = 3;

    FileThumbnails(QTableView& fileGrid, TKFileDisplayController& controller, FileListViews& views,
                   const QString& programFolder);
    ~FileThumbnails();
    FileThumbnails(const FileThumbnails&) = delete;
    FileThumbnails& operator=(const FileThumbnails&) = delete;

    TKThumbnailGrid* grid() const;
    // `cacheFolder` empty: thumbnails are not kept between runs.
    void applySettings(const TSettings& settings, const QString& cacheFolder);
    // Called when the window is idle: one more picture is read ahead while wanted.
    void idle();

private:
    QPointer<TKThumbnailGrid> grid_;
};

}  // namespace orvia
