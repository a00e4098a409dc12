#pragma once

#include "saver/config/TKShellIcons.h"
#include "saver/imaging/ThumbnailCellGeometry.h"
#include "saver/imaging/ThumbnailSource.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPointer>

#include <functional>

class QItemSelectionModel;

namespace orvia {

class TKFileDisplayController;
class PlaylistModel;

// The file list's thumbnail view: the files of the attached list as cells, a thumbnail or
// an icon with a line or three of text, in as many columns as fit. It holds no files of
// its own: it reads each cell's file from the list's model, and shares the list's
// selection model, so focus and selection are the same in both views. Finished cells are
// kept by look (selection, greying, size) and painted again with one copy; thumbnails
// come from ThumbnailSource, read in the background while the grid goes on.
class TKThumbnailGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinThumbnailSide = 1;
    static constexpr int kMaxThumbnailSide = 9999;

    explicit TKThumbnailGrid(QWidget* parent = nullptr);
    ~TKThumbnailGrid() override;

    // The properties that shape the cells; changing one rebuilds the grid.
    const ThumbnailLook& Look() const { return look_; }
    void SetLook(const ThumbnailLook& look);
    // Sides outside 1-9999 are ignored.
    void SetThumbnailSize(int width, int height);
    // The cells of the file list's display modes 1 to 4.
    void ApplyDisplayMode(int mode, bool filenameWithSmallThumbs, bool detailsWithThumbnails);

    TThumbnailStyleType ThumbnailStyle = _tsFlat;
    bool HideFileExtensions = false;
    qint64 MaxFileSize = 0;  // bytes; 0 is no limit
    qint64 MaxVideoFileSize = 0;
    bool HighlightActiveCell = true;
    bool ShowSelectedCells = true;
    bool MultipleSelect = true;
    bool DisableComponentKeyEventHandling = true;
    bool StretchIcons = true;
    bool DelayedExternalRepaint = false;
    QString NoIconIcon;
    QString UnknownIcon;

    std::function<bool(const QString& fileName)> OnGrayBitmap;
    std::function<void(const QPoint& point)> OnNonCellMouseDown;
    std::function<void()> OnProcessing;
    std::function<void()> OnProcessingEnd;
    std::function<void(const QString& logLine)> OnDebugInfo;

    ThumbnailSource& Source() { return source_; }

    // Shows the rows of the controller's model with its selection; null detaches.
    void AttachFileControl(TKFileDisplayController* controller);
    // Rebuilds the cells after the list, the geometry or the window changed.
    void UpdateGrid();
    // While locked the grid paints nothing and does not rebuild; unlocking rebuilds.
    void SetLocked(bool locked);
    bool IsLocked() const { return locked_; }

    QSize CellSize() const { return geometry_.cell; }
    int ColumnCount() const { return columns_; }
    int FileCount() const;
    // The cell under a point of the viewport, -1 if none.
    int CellAtPoint(const QPoint& point) const;
    // The key of the file under a point of the viewport, -1 if none.
    int KeyAtPoint(const QPoint& point) const;
    bool IsCellVisible(int cell) const;
    // Where a cell is in the viewport at the current scroll position.
    QRect CellRect(int cell) const;
    void RepaintCell(int cell);
    void ScrollToCell(int cell);
    // The focus moves as by a click on the target cell (Left, Right, Up, Down, Page Up,
    // Page Down, Home, End as virtual-key codes).
    void MoveFocusByKey(int keyCode, Qt::KeyboardModifiers shift);

signals:
    void cellDoubleClicked(int row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct CellData {
        QString fileName;
        QString caption;
        QString details;
        QString date;
        qint64 size = 0;
    };
    enum class PictureState { Shown, Icon, Pending };

    void recomputeGeometry();
    void rebuild(bool listChanged);
    void followDisplayMode();
    void followFocus(const QModelIndex& current);
    void updateScrollBar();
    int topRow() const;
    int visibleRows() const;
    CellData cellData(int cell) const;
    QString fileOfCell(int cell) const;
    QImage renderCell(int cell, const CellData& info, bool selected, bool greyed, PictureState& state);
    PictureState drawPicture(QPainter& painter, int cell, const CellData& info, const QRect& area, bool selected,
                             bool greyed);
    void drawIcon(QPainter& painter, const QString& fileName, const QRect& area, bool selected);
    void drawText(QPainter& painter, const CellData& info, const QRect& area);
    void drawFocus(QPainter& painter, const QRect& cell);
    bool showsPictureOf(const CellData& info) const;
    void clickCell(int cell, Qt::KeyboardModifiers modifiers);
    void log(const QString& step, const QString& text);

    ThumbnailLook look_;
    ThumbnailCellGeometry geometry_;
    ThumbnailSource source_;
    TKShellIcons icons_;
    QPointer<TKFileDisplayController> controller_;
    PlaylistModel* model_ = nullptr;
    QItemSelectionModel* selection_ = nullptr;
    int columns_ = 1;
    int anchorCell_ = -1;
    bool locked_ = false;
    bool repaintPending_ = false;
    bool destroying_ = false;
    QElapsedTimer logClock_;
};

}  // namespace orvia
