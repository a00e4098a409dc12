/*
 * Creates the thumbnail grid hidden beside the file grid, gives it its icons and padding, and
 * hands it to FileListViews, which decides when it shows. applySettings copies the settings into
 * the grid's look, thumbnail source and disk cache and then redraws. idle drives read-ahead while
 * a large view is visible.
 */
#include "saver/config/FileThumbnails.h"

#include "common/FileRoutines.h"
#include "saver/config/FileListViews.h"
#include "saver/config/TKThumbnailGrid.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/settings/TSettings.h"

#include <QBoxLayout>
#include <QTableView>

namespace orvia {

namespace {

// `programFolder` is joined without a separator, so it must end in one; a missing file gives an
// empty string.
QString iconFile(const QString& programFolder, const QString& name) {
    const QString path = programFolder + name;
    return FileExistsSafe(path) ? path : QString();
}

}  // namespace

FileThumbnails::FileThumbnails(QTableView& fileGrid, TKFileDisplayController& controller, FileListViews& views,
                               const QString& programFolder) {
    QWidget* holder = fileGrid.parentWidget();
    grid_ = new TKThumbnailGrid(holder);
    grid_->hide();
    // With no parent, or a layout that is not a box layout, the grid is placed in no layout;
    // indexOf gives -1 for a file grid outside that layout, which puts the grid first.
    if (auto* layout = holder ? qobject_cast<QBoxLayout*>(holder->layout()) : nullptr) {
        layout->insertWidget(layout->indexOf(&fileGrid) + 1, grid_, 1);
    }
    grid_->NoIconIcon = iconFile(programFolder, QStringLiteral("OtherFile.ico"));
    grid_->UnknownIcon = iconFile(programFolder, QStringLiteral("Missing.ico"));
    // SetLook takes the whole look, so it is read, changed and written back to keep the other
    // fields.
    ThumbnailLook look = grid_->Look();
    look.CellPadding = kCellPadding;
    grid_->SetLook(look);
    grid_->AttachFileControl(&controller);
    views.setAttachedThumbnailGrid(grid_);
}

// The grid belongs to the window's widgets; it goes with them.
FileThumbnails::~FileThumbnails() = default;

TKThumbnailGrid* FileThumbnails::grid() const {
    return grid_;
}

void FileThumbnails::applySettings(const TSettings& settings, const QString& cacheFolder) {
    // The grid goes with the window's widgets, after which the guarded pointer reads null.
    if (!grid_) {
        return;
    }
    ThumbnailLook look = grid_->Look();
    look.ThumbnailTextWidth = settings.ThumbnailTextWidth;
    look.FilenameTextWidth = settings.FilenameTextWidth;
    // -1 keeps the default box of the large thumbnails.
    if (settings.ImageDisplayWidth > 0) {
        look.ImageBox.setWidth(settings.ImageDisplayWidth);
    }
    if (settings.ImageDisplayHeight > 0) {
        look.ImageBox.setHeight(settings.ImageDisplayHeight);
    }
    grid_->SetLook(look);
    grid_->SetThumbnailSize(settings.ThumbnailWidth, settings.ThumbnailHeight);
    grid_->HideFileExtensions = settings.HideFileExt;
    ThumbnailSource& source = grid_->Source();
    source.ThumbQualityHigh = settings.ThumbQualityHigh;
    source.ThreadedThumbnailing = settings.ThreadedThumbnailing;
    source.AutoAdjustOrientation = settings.AutoAdjustOrientation;
    ThumbnailDiskCache& disk = source.diskCache();
    disk.JPEGThumbnails = settings.JPEGThumbnails;
    disk.MaxCount = settings.DiskCacheMaxCount;
    disk.SetDirectory(cacheFolder);
    // One redraw after all the changes above.
    grid_->UpdateGrid();
}

void FileThumbnails::idle() {
    if (!grid_ || !grid_->isVisible()) {
        return;
    }
    const TThumbnailDisplayType display = grid_->Look().ThumbnailDisplay;
    // Read-ahead runs only for the full-size and half-size views, one step per idle call.
    if ((display == _tdFullSize || display == _tdHalfSize) && grid_->Source().PreCacheWanted()) {
        PostMessage(&grid_->Source(), ThumbnailSource::kPreCacheStep);
    }
}

}  // namespace orvia
