/*
 * Shows the controller's playlist rows as a scrolling grid of cells, each an image holding a
 * thumbnail or icon plus text. AttachFileControl wires the model, selection and controller signals
 * to UpdateGrid, and rebuild then resets the ThumbnailSource, recomputes the cell geometry and
 * column count, and sizes the scroll bar in rows. paintEvent walks the visible cells, reuses
 * images from the source's cell cache and renders the rest through renderCell; a cell whose
 * thumbnail is still pending is not cached, and the source's CellReady signal repaints it once the
 * thumbnail is read. Mouse and key input change the current index and selection through clickCell,
 * and SetLocked holds both rebuilding and painting.
 */
#include "saver/config/TKThumbnailGrid.h"

#include "common/FileRoutines.h"
#include "common/TextRoutines.h"
#include "common/VirtualKeys.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/PlaylistModel.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/run/RunInputMapping.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace orvia {

namespace {

// drawIcon stretches icons against a tile of 32 + 2 * 4 = 40 pixels.
constexpr int kLargeIconSide = 32;
constexpr int kIconTileAllowance = 4;
const QColor kModernSelection(0xC1, 0xDC, 0xFC);
const QColor kPictureFrame(0x80, 0x80, 0x80);

// Text too wide for its room loses characters from its end, keeping at least two, and
// gets "..." instead.
QString shortened(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    const QString dots = QStringLiteral("...");
    QString cut = text;
    // The loop stops at two characters even if they plus "..." still exceed the width, so the
    // result can be wider than its room.
    while (cut.size() > 2 && metrics.horizontalAdvance(cut + dots) > width) {
        cut.chop(1);
    }
    return cut + dots;
}

// Top and left edges take the light colour, bottom and right the dark one, giving a raised look on
// the rectangle's own edge pixels.
void drawBevel(QPainter& painter, const QRect& area, const QColor& light, const QColor& dark) {
    painter.setPen(light);
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}

QImage greyed(const QImage& picture) {
    // Going through 8-bit grey and back to RGB32 lets the result be drawn like the colour picture.
    return picture.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TKThumbnailGrid::TKThumbnailGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logClock_.start();
    // The source asks this grid for files, visibility and counts by cell index, so these callbacks
    // must match the grid's current list.
    source_.FileOfCell = [this](int cell) { return fileOfCell(cell); };
    source_.IsCellVisible = [this](int cell) { return IsCellVisible(cell); };
    source_.FileCount = [this] { return FileCount(); };
    source_.OnDebugInfo = [this](const QString& step, const QString& text) { log(step, text); };
    source_.SupportedFormats = TIEFunctions().GetSupportedImageFormats(true, true);
    connect(&source_, &ThumbnailSource::CellReady, this, &TKThumbnailGrid::RepaintCell);
    // Geometry is computed here so the source knows its box size before the first rebuild.
    recomputeGeometry();
}

TKThumbnailGrid::~TKThumbnailGrid() {
    // Stops log from calling OnDebugInfo while the widget is being torn down.
    destroying_ = true;
}

void TKThumbnailGrid::log(const QString& step, const QString& text) {
    if (OnDebugInfo && !destroying_) {
        // Elapsed time is given in seconds with three decimals, e.g. 1234 ms gives "1.234 [Resize]
        // Size: 300 x 200".
        OnDebugInfo(QStringLiteral("%1 [%2] %3").arg(logClock_.elapsed() / 1000.0, 0, 'f', 3).arg(step, text));
    }
}

void TKThumbnailGrid::SetLook(const ThumbnailLook& look) {
    look_ = look;
    recomputeGeometry();
    // The list is unchanged, so cached cells survive unless recomputeGeometry finds a new cell
    // size.
    rebuild(false);
}

void TKThumbnailGrid::SetThumbnailSize(int width, int height) {
    ThumbnailLook look = look_;
    // Each side is checked alone: a valid width with a height above kMaxThumbnailSide changes the
    // width only.
    if (width >= kMinThumbnailSide && width <= kMaxThumbnailSide) {
        look.ThumbnailWidth = width;
    }
    if (height >= kMinThumbnailSide && height <= kMaxThumbnailSide) {
        look.ThumbnailHeight = height;
    }
    SetLook(look);
}

void TKThumbnailGrid::ApplyDisplayMode(int mode, bool filenameWithSmallThumbs, bool detailsWithThumbnails) {
    ThumbnailLook look = look_;
    // The thumbnail sits above its text in every mode except small thumbnails.
    look.ThumbnailPosition = _tpThumbTop;
    switch (mode) {
    case TKFileDisplayController::dmFilenames:
        look.ThumbnailDisplay = _tdIcon;
        look.TextDisplay = _txFilename;
        break;
    case TKFileDisplayController::dmSmallThumbs:
        look.ThumbnailDisplay = _tdHalfSize;
        look.ThumbnailPosition = _tpThumbLeft;
        look.TextDisplay = filenameWithSmallThumbs ? _txMultilineDetails : _txNone;
        break;
    case TKFileDisplayController::dmLargeThumbnails:
        look.ThumbnailDisplay = _tdImage;
        look.TextDisplay = _txMultilineDetails;
        break;
    // Every other mode shows full-size thumbnails.
    default:
        look.ThumbnailDisplay = _tdFullSize;
        look.TextDisplay = detailsWithThumbnails ? _txMultilineDetails : _txFilename;
        break;
    }
    SetLook(look);
}

void TKThumbnailGrid::followDisplayMode() {
    // Display modes are followed only while the controller shows thumbnails.
    if (controller_ && controller_->IsThumbnailView()) {
        ApplyDisplayMode(controller_->FileDisplayMode(), controller_->ShowFilenameWithSmallThumbs,
                         controller_->ShowDetailsWithThumbnails);
    }
}

// A new cell size makes every kept cell useless.
void TKThumbnailGrid::recomputeGeometry() {
    const QSize before = geometry_.cell;
    geometry_ = ComputeCellGeometry(look_, fontMetrics(), viewport()->width());
    const bool fullImage = look_.ThumbnailDisplay == _tdImage;
    // In whole-image mode the source fits pictures to the computed picture box, otherwise to the
    // configured thumbnail size.
    source_.FullImageMode = fullImage;
    source_.SetBox(fullImage ? geometry_.pictureBox : QSize(look_.ThumbnailWidth, look_.ThumbnailHeight));
    if (geometry_.cell != before) {
        source_.cellCache().Clear();
    }
}

void TKThumbnailGrid::AttachFileControl(TKFileDisplayController* controller) {
    if (controller_) {
        // Every connection to the old controller, model and selection is dropped before rewiring,
        // so the old objects no longer reach this grid.
        disconnect(controller_, nullptr, this, nullptr);
        disconnect(model_, nullptr, this, nullptr);
        disconnect(selection_, nullptr, this, nullptr);
    }
    controller_ = controller;
    model_ = controller ? &controller->model() : nullptr;
    selection_ = controller ? &controller->selectionModel() : nullptr;
    if (controller) {
        connect(model_, &QAbstractItemModel::modelReset, this, &TKThumbnailGrid::UpdateGrid);
        connect(model_, &QAbstractItemModel::layoutChanged, this, &TKThumbnailGrid::UpdateGrid);
        connect(model_, &QAbstractItemModel::rowsInserted, this, &TKThumbnailGrid::UpdateGrid);
        connect(model_, &QAbstractItemModel::rowsRemoved, this, &TKThumbnailGrid::UpdateGrid);
        // Data and selection changes only repaint; they need no rebuild.
        connect(model_, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
        connect(selection_, &QItemSelectionModel::selectionChanged, viewport(), qOverload<>(&QWidget::update));
        connect(selection_, &QItemSelectionModel::currentChanged, this, &TKThumbnailGrid::followFocus);
        connect(controller, &TKFileDisplayController::thumbnailKeyDown, this, &TKThumbnailGrid::MoveFocusByKey);
        connect(controller, &TKFileDisplayController::thumbnailsRefreshRequested, this, &TKThumbnailGrid::UpdateGrid);
        connect(controller, &TKFileDisplayController::thumbnailUpdatesHeld, this, &TKThumbnailGrid::SetLocked);
        connect(controller, &TKFileDisplayController::viewChanged, this, &TKThumbnailGrid::followDisplayMode);
        // This applies the controller's look through SetLook, and the UpdateGrid below then
        // rebuilds for the new list.
        followDisplayMode();
    }
    // With no controller this still runs, leaving an empty grid since FileCount is 0.
    UpdateGrid();
}

void TKThumbnailGrid::SetLocked(bool locked) {
    locked_ = locked;
    // While locked, rebuild returns early and paintEvent draws only the background; unlocking
    // rebuilds once.
    if (!locked) {
        UpdateGrid();
    }
}

int TKThumbnailGrid::FileCount() const {
    return model_ ? model_->rowCount() : 0;
}

void TKThumbnailGrid::UpdateGrid() {
    rebuild(true);
}

// A new list cancels the reads for the old one: a cell index then names another file.
void TKThumbnailGrid::rebuild(bool listChanged) {
    if (locked_) {
        return;
    }
    log(QStringLiteral("UpdateGrid"), QStringLiteral("Commencing UpdateGrid (RepaintGrid=True)"));
    // The source is reset first; a changed list also clears the cell cache, since cached images
    // are keyed by cell index.
    source_.Reset(listChanged);
    if (listChanged) {
        source_.cellCache().Clear();
    }
    recomputeGeometry();
    // Two pixels are kept free; e.g. a 500-pixel viewport with 120-pixel cells gives (498 / 120) =
    // 4 columns, and never fewer than 1.
    columns_ = std::max(1, (viewport()->width() - 2) / std::max(1, geometry_.cell.width()));
    updateScrollBar();
    log(QStringLiteral("UpdateGrid"), QStringLiteral("ValidRowCount: %1").arg(FileCount()));
    if (DelayedExternalRepaint) {
        // paintEvent draws nothing while repaintPending_ is set; the posted message clears it in
        // event and repaints.
        repaintPending_ = true;
        PostMessage(this, ThumbnailSource::kDelayedRepaint);
    } else {
        viewport()->update();
    }
}

void TKThumbnailGrid::updateScrollBar() {
    // The range counts rows, not pixels: 10 files in 4 columns give 3 rows, and with 2 fully
    // visible rows the range is 0 to 1.
    const int rows = (FileCount() + columns_ - 1) / columns_;
    const int visible = std::max(1, viewport()->height() / std::max(1, geometry_.cell.height()));
    verticalScrollBar()->setRange(0, std::max(0, rows - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
}

int TKThumbnailGrid::topRow() const {
    return verticalScrollBar()->value();
}

// Rows at least partly in view.
int TKThumbnailGrid::visibleRows() const {
    const int height = std::max(1, geometry_.cell.height());
    // Rounded up, so a 250-pixel viewport with 120-pixel cells counts 3 rows.
    return (viewport()->height() + height - 1) / height;
}

bool TKThumbnailGrid::IsCellVisible(int cell) const {
    const int first = topRow() * columns_;
    return cell >= 0 && cell < FileCount() && cell >= first && cell < first + visibleRows() * columns_;
}

QRect TKThumbnailGrid::CellRect(int cell) const {
    // The row is relative to the top row, so cells above the view get a negative y.
    const int row = cell / columns_ - topRow();
    return QRect(QPoint((cell % columns_) * geometry_.cell.width(), row * geometry_.cell.height()), geometry_.cell);
}

int TKThumbnailGrid::CellAtPoint(const QPoint& point) const {
    if (point.x() < 0 || point.y() < 0 || geometry_.cell.isEmpty()) {
        return -1;
    }
    const int column = point.x() / geometry_.cell.width();
    // The strip right of the last column belongs to no cell.
    if (column >= columns_) {
        return -1;
    }
    // E.g. point (130, 250) with 120x120 cells, 4 columns and top row 2: column 1, row 2 + 2 = 4,
    // cell 17.
    const int cell = (topRow() + point.y() / geometry_.cell.height()) * columns_ + column;
    return cell < FileCount() ? cell : -1;
}

int TKThumbnailGrid::KeyAtPoint(const QPoint& point) const {
    const int cell = CellAtPoint(point);
    return cell >= 0 ? model_->keyAt(cell) : -1;
}

QString TKThumbnailGrid::fileOfCell(int cell) const {
    // Out-of-range cells and a missing controller give an empty name.
    return controller_ && cell >= 0 && cell < FileCount() ? controller_->RowFullName(cell) : QString();
}

TKThumbnailGrid::CellData TKThumbnailGrid::cellData(int cell) const {
    CellData info;
    info.fileName = fileOfCell(cell);
    const PlaylistRow* row = model_ ? model_->rowAt(cell) : nullptr;
    if (!row) {
        return info;
    }
    const QFileInfo name(row->Filename);
    // completeBaseName drops only the last suffix, so "a.b.jpg" shows as "a.b"; a name without
    // suffix is kept whole.
    info.caption = HideFileExtensions && !name.suffix().isEmpty() ? name.completeBaseName() : row->Filename;
    info.size = row->FileSize;
    if (look_.TextDisplay == _txMultilineDetails) {
        const QString dimensions = model_->index(cell, PlaylistModel::colDimensions).data().toString();
        // A negative size means unknown and gives no size text.
        const QString size = row->FileSize >= 0 ? FileSizeText(row->FileSize, 0) : QString();
        // The comma appears only when both the dimensions and the size are present.
        info.details =
            dimensions.isEmpty() || size.isEmpty() ? dimensions + size : dimensions + QStringLiteral(", ") + size;
        // Details and date are filled only for multiline details; otherwise they stay empty.
        info.date = model_->index(cell, PlaylistModel::colFileDate).data().toString();
    }
    return info;
}

// Drawn at once: the thumbnail just read is held only until the next one comes.
void TKThumbnailGrid::RepaintCell(int cell) {
    // In whole-image mode the full viewport is repainted; otherwise only the cell, and only if it
    // is in view.
    if (look_.ThumbnailDisplay == _tdImage) {
        viewport()->repaint();
    } else if (IsCellVisible(cell)) {
        viewport()->repaint(CellRect(cell));
    } else {
        // An off-screen cell is rendered again when it next scrolls into view.
        log(QStringLiteral("WMRedrawCell"), QStringLiteral("Cell Not visible: %1").arg(cell));
    }
}

void TKThumbnailGrid::ScrollToCell(int cell) {
    if (cell < 0 || cell >= FileCount()) {
        return;
    }
    // Scrolling moves the least: a row above goes to the top, a row below to the bottom; e.g. with
    // 3 full rows and top row 2, focusing row 6 sets the top row to 4.
    const int row = cell / columns_;
    const int fullRows = std::max(1, viewport()->height() / std::max(1, geometry_.cell.height()));
    if (row < topRow()) {
        verticalScrollBar()->setValue(row);
    } else if (row >= topRow() + fullRows) {
        verticalScrollBar()->setValue(row - fullRows + 1);
    }
}

void TKThumbnailGrid::followFocus(const QModelIndex& current) {
    ScrollToCell(current.row());
    viewport()->update();
}

bool TKThumbnailGrid::event(QEvent* event) {
    if (PostedMessage::numberOf(event) == ThumbnailSource::kDelayedRepaint) {
        // Several posted messages lead to one update, since the first clears the flag.
        if (std::exchange(repaintPending_, false)) {
            viewport()->update();
        }
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void TKThumbnailGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    log(QStringLiteral("Resize"), QStringLiteral("Size: %1 x %2").arg(width()).arg(height()));
    // Keeps the list but recomputes geometry and columns for the new width.
    rebuild(false);
}

// Pixel offsets are ignored: cell positions come from the scroll bar value through topRow.
void TKThumbnailGrid::scrollContentsBy(int, int) {
    viewport()->update();
}

// ---- Painting ----

void TKThumbnailGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The background is filled first, so a locked, empty or pending grid still shows the base
    // colour.
    painter.fillRect(event->rect(), palette().base());
    if (!isVisible() || locked_ || !model_ || repaintPending_) {
        return;
    }
    if (OnProcessing) {
        OnProcessing();
    }
    const int first = topRow() * columns_;
    // The partly visible bottom row is included, and the end is clamped to the file count.
    const int last = std::min(FileCount(), first + visibleRows() * columns_);
    const int focused = selection_->currentIndex().row();
    for (int cell = first; cell < last; ++cell) {
        const QRect rect = CellRect(cell);
        // Cells outside the dirty rectangle are skipped, so RepaintCell's single-cell repaint
        // draws one cell.
        if (!rect.intersects(event->rect())) {
            continue;
        }
        const CellData info = cellData(cell);
        const bool selected = ShowSelectedCells && selection_->isRowSelected(cell);
        const bool grey = OnGrayBitmap && OnGrayBitmap(info.fileName);
        // Selection, grey state and cell size are part of the key, so each look of a cell is
        // cached separately.
        const QString key = ThumbnailCellCache::KeyFor(info.fileName, selected, grey, geometry_.cell, cell);
        QImage image = source_.cellCache().Find(key, geometry_.cell);
        if (image.isNull()) {
            PictureState state = PictureState::Shown;
            image = renderCell(cell, info, selected, grey, state);
            // Pending and icon cells are not stored, so they are rendered again on the next paint
            // and pick up a thumbnail once it is read.
            if (state == PictureState::Shown) {
                source_.cellCache().Store(key, image);
            }
        }
        painter.drawImage(rect.topLeft(), image);
        if (HighlightActiveCell && cell == focused) {
            // The focus frame is drawn over the cached image, so moving the focus never
            // invalidates the cache.
            drawFocus(painter, rect);
        }
    }
    if (OnProcessingEnd) {
        OnProcessingEnd();
    }
}

QImage TKThumbnailGrid::renderCell(int cell, const CellData& info, bool selected, bool grey, PictureState& state) {
    QImage image(geometry_.cell, QImage::Format_RGB32);
    image.fill(palette().base().color());
    QPainter painter(&image);
    painter.setFont(font());
    const int s = geometry_.spacing;
    const bool iconDisplay = look_.ThumbnailDisplay == _tdIcon;
    // Icon cells use the whole cell; other cells are inset by the spacing on every side.
    const QRect inner = iconDisplay ? image.rect() : image.rect().adjusted(s, s, -s, -s);
    QColor background = palette().base().color();
    if (selected) {
        // The modern style uses its fixed selection colour; other styles use the palette
        // highlight.
        background = ThumbnailStyle == _tsWindowsModern ? kModernSelection : palette().highlight().color();
    } else if (ThumbnailStyle == _tsButtons) {
        background = palette().button().color();
    }
    painter.fillRect(inner, background);
    if (!iconDisplay && ThumbnailStyle != _tsNone) {
        drawBevel(painter, inner, palette().light().color(), palette().mid().color());
    }
    // The modern style keeps normal text on its selection fill; greyed files use disabled text in
    // any case.
    const bool selectedText = selected && ThumbnailStyle != _tsWindowsModern;
    const QColor textColour = grey ? palette().color(QPalette::Disabled, QPalette::Text)
                                   : (selectedText ? palette().highlightedText().color() : palette().text().color());
    painter.setPen(textColour);
    if (iconDisplay) {
        const QRect iconArea(inner.left() + s, inner.top(), look_.SmallIcon.width(), inner.height());
        drawIcon(painter, info.fileName, iconArea, selected);
        drawText(painter, info, inner.adjusted(iconArea.width() + s + geometry_.margin, 0, 0, 0));
        // Icon cells never wait for a thumbnail, so they are always cacheable.
        state = PictureState::Shown;
        return image;
    }
    // One pixel more than the padding keeps the content inside the bevel line.
    const int p = look_.CellPadding + 1;
    const QRect content = inner.adjusted(p, p, -p, -p);
    // Two extra pixels leave room for the one-pixel frame around the picture.
    const QSize box = geometry_.pictureBox + QSize(2, 2);
    QRect pictureArea;
    QRect textArea;
    if (look_.ThumbnailPosition == _tpThumbLeft) {
        pictureArea = QRect(content.topLeft(), QSize(box.width(), content.height()));
        textArea = content.adjusted(box.width() + geometry_.margin, 0, 0, 0);
    } else {
        pictureArea = QRect(content.topLeft(), QSize(content.width(), box.height()));
        textArea = content.adjusted(0, box.height() + geometry_.margin, 0, 0);
    }
    state = drawPicture(painter, cell, info, pictureArea, selected, grey);
    painter.setPen(textColour);
    // Text is drawn only when the geometry reserved a text height.
    if (geometry_.textHeight > 0) {
        drawText(painter, info, textArea);
    }
    return image;
}

bool TKThumbnailGrid::showsPictureOf(const CellData& info) const {
    if (!source_.IsSupportedPicture(info.fileName)) {
        return false;
    }
    // Videos use their own limit; a limit of zero or less means no limit.
    const qint64 limit = TIEFunctions::IsVideoExtension(info.fileName) ? MaxVideoFileSize : MaxFileSize;
    return limit <= 0 || info.size <= limit;
}

TKThumbnailGrid::PictureState TKThumbnailGrid::drawPicture(QPainter& painter, int cell, const CellData& info,
                                                           const QRect& area, bool selected, bool grey) {
    QImage picture;
    // Files that are skipped stay Failed and fall through to the icon path.
    ThumbnailSource::Result result = ThumbnailSource::Result::Failed;
    if (showsPictureOf(info)) {
        result = source_.GetThumbnail(cell, info.fileName, picture);
    }
    if (result != ThumbnailSource::Result::Made) {
        drawIcon(painter, info.fileName, area, selected);
        // Pending is kept apart from Icon so that renderCell does not cache the cell.
        return result == ThumbnailSource::Result::Pending ? PictureState::Pending : PictureState::Icon;
    }
    if (look_.ThumbnailDisplay == _tdHalfSize) {
        // Half size halves the read thumbnail, e.g. 160x120 becomes 80x60.
        picture = picture.scaled(picture.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (grey) {
        picture = greyed(picture);
    }
    QRect placed(QPoint(), picture.size());
    placed.moveCenter(area.center());
    painter.drawImage(placed.topLeft(), picture);
    painter.setPen(kPictureFrame);
    // The frame is a one-pixel outline just outside the centred picture.
    painter.drawRect(placed.adjusted(-1, -1, 0, 0));
    return PictureState::Shown;
}

void TKThumbnailGrid::drawIcon(QPainter& painter, const QString& fileName, const QRect& area, bool selected) {
    QIcon icon;
    // Missing or unnamed files get UnknownIcon; a null icon from either path falls back to
    // NoIconIcon.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
        icon = QIcon(UnknownIcon);
    } else {
        icon = icons_.IconOf(fileName);
    }
    if (icon.isNull()) {
        icon = QIcon(NoIconIcon);
    }
    QSize side = look_.ThumbnailDisplay == _tdIcon ? look_.SmallIcon : QSize(kLargeIconSide, kLargeIconSide);
    if (StretchIcons && look_.ThumbnailDisplay != _tdIcon) {
        const int tile = kLargeIconSide + 2 * kIconTileAllowance;
        const int fitted = std::min({geometry_.pictureBox.width(), geometry_.pictureBox.height(), 2 * tile});
        // E.g. a 120x90 picture box gives fitted = min(120, 90, 80) = 80 and a 64-pixel icon; a
        // 60x60 box gives 60 * 32 / 40 = 48.
        side = QSize(fitted, fitted) * kLargeIconSide / tile;
    }
    QRect placed(QPoint(), side);
    placed.moveCenter(area.center());
    icon.paint(&painter, placed, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
}

void TKThumbnailGrid::drawText(QPainter& painter, const CellData& info, const QRect& area) {
    const QFontMetrics metrics = painter.fontMetrics();
    // Single-line captions are used unless multiline details are on outside icon mode; icon mode
    // aligns them left, other modes centre them.
    if (look_.TextDisplay != _txMultilineDetails || look_.ThumbnailDisplay == _tdIcon) {
        const Qt::Alignment align = look_.ThumbnailDisplay == _tdIcon ? Qt::AlignLeft : Qt::AlignHCenter;
        painter.drawText(area, align | Qt::AlignVCenter, shortened(metrics, info.caption, area.width()));
        return;
    }
    const int line = metrics.height();
    // Three lines (caption, details, date) of one font height each start TextMargin below the
    // area; an empty field leaves its line blank.
    const QRect lines(area.left(), area.top() + look_.TextMargin, area.width(), 3 * line);
    const QStringList texts{info.caption, info.details, info.date};
    for (int i = 0; i < texts.size(); ++i) {
        const QRect one(lines.left(), lines.top() + i * line, lines.width(), line);
        painter.drawText(one, Qt::AlignHCenter | Qt::AlignVCenter, shortened(metrics, texts[i], one.width()));
    }
}

// A raised frame around the focused cell.
void TKThumbnailGrid::drawFocus(QPainter& painter, const QRect& cell) {
    // The frame is inset by two pixels less than the spacing so it wraps the cell's inner area; in
    // icon mode it follows the cell edge.
    const int s = look_.ThumbnailDisplay == _tdIcon ? 0 : std::max(geometry_.spacing - 2, 0);
    const QRect frame = cell.adjusted(s, s, -s - 1, -s - 1);
    const QColor dark = palette().highlight().color().darker(150);
    drawBevel(painter, frame, palette().light().color(), dark);
    // Two nested bevels make a frame two pixels thick.
    drawBevel(painter, frame.adjusted(1, 1, -1, -1), palette().highlight().color(), dark);
}

// ---- Mouse and keys ----

void TKThumbnailGrid::clickCell(int cell, Qt::KeyboardModifiers modifiers) {
    if (!selection_ || cell < 0 || cell >= FileCount()) {
        return;
    }
    const QModelIndex index = model_->index(cell, 0);
    const auto rows = QItemSelectionModel::Rows;
    // Shift selects from the anchor to the clicked cell, replacing the selection; the anchor
    // stays, so later shift-clicks extend from the same cell, and NoUpdate moves only the current
    // index.
    if (MultipleSelect && (modifiers & Qt::ShiftModifier) && anchorCell_ >= 0) {
        const QItemSelection range(model_->index(std::min(anchorCell_, cell), 0),
                                   model_->index(std::max(anchorCell_, cell), 0));
        selection_->select(range, QItemSelectionModel::ClearAndSelect | rows);
        selection_->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
    // Any other click makes the clicked cell the new anchor.
    anchorCell_ = cell;
    if (MultipleSelect && (modifiers & Qt::ControlModifier)) {
        // Control toggles this row and keeps the rest of the selection.
        selection_->setCurrentIndex(index, QItemSelectionModel::Toggle | rows);
    } else {
        selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | rows);
    }
}

void TKThumbnailGrid::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const int cell = CellAtPoint(event->position().toPoint());
    if (cell < 0) {
        // Clicks outside any cell leave the selection alone and are only reported.
        if (OnNonCellMouseDown) {
            OnNonCellMouseDown(event->position().toPoint());
        }
        return;
    }
    clickCell(cell, event->modifiers());
}

void TKThumbnailGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int cell = CellAtPoint(event->position().toPoint());
    if (cell >= 0) {
        emit cellDoubleClicked(cell);
    }
}

// One row per notch, without moving the focus.
void TKThumbnailGrid::wheelEvent(QWheelEvent* event) {
    // Deltas under one notch truncate to 0; e.g. a delta of 240 scrolls two rows up.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches);
    event->accept();
}

void TKThumbnailGrid::keyPressEvent(QKeyEvent* event) {
    const int keyCode = VirtualKeyFor(event->key(), event->modifiers() & Qt::KeypadModifier);
    // With this flag and a controller, keys go to the controller instead of moving the focus here.
    if (DisableComponentKeyEventHandling && controller_) {
        controller_->HandleKeyDown(keyCode, event->modifiers());
    } else {
        MoveFocusByKey(keyCode, event->modifiers());
    }
    // Keys are accepted either way, so none reach the parent widget.
    event->accept();
}

void TKThumbnailGrid::keyReleaseEvent(QKeyEvent* event) {
    if (DisableComponentKeyEventHandling && controller_) {
        controller_->HandleKey(VirtualKeyFor(event->key(), event->modifiers() & Qt::KeypadModifier),
                               event->modifiers());
    }
    event->accept();
}

void TKThumbnailGrid::MoveFocusByKey(int keyCode, Qt::KeyboardModifiers shift) {
    const int count = FileCount();
    if (count == 0 || !selection_) {
        return;
    }
    // With no current index, moves start from cell 0.
    const int current = std::max(selection_->currentIndex().row(), 0);
    // A page is one row fewer than the visible rows, at least one row; e.g. 4 visible rows in 5
    // columns move 15 cells.
    const int pageCells = std::max(visibleRows() - 1, 1) * columns_;
    int target = current;
    switch (keyCode) {
    case VK_LEFT: target = current - 1; break;
    case VK_RIGHT: target = current + 1; break;
    // Up and down stay put on the first or last row, while left and right run across row ends.
    case VK_UP: target = current >= columns_ ? current - columns_ : current; break;
    case VK_DOWN: target = current + columns_ < count ? current + columns_ : current; break;
    case VK_PRIOR: target = current - pageCells; break;
    case VK_NEXT: target = current + pageCells; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return;
    }
    // Targets are clamped to the list, and the modifiers are passed on so shift-moves extend from
    // the anchor.
    clickCell(std::clamp(target, 0, count - 1), shift);
}

}  // namespace orvia
