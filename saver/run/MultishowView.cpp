/*
 * Paints the multishow grid. Each paint fills the background with the tiled texture or the colour
 * fill, draws each cell's picture centred with an optional shadow and a black border, frames the
 * selected cell and finally calls onDrawCanvas. Setters only store state and call update().
 * Pictures are scaled once when set, so painting only places them. clear sets the geometry that
 * every cellRect reads.
 */
#include "saver/run/MultishowView.h"

#include "saver/run/BackgroundFill.h"

#include <QPainter>

namespace orvia {

namespace {

// The largest rectangle of `picture`'s proportions that fits `cell`, centred in it.
QRect FittedInto(const QSize& picture, const QRect& cell) {
    // Example: a 400x300 picture in a 200x200 cell at (10,20) fits as 200x150 and lands at
    // (10,45).
    const QSize fitted = picture.scaled(cell.size(), Qt::KeepAspectRatio);
    const QPoint topLeft(cell.left() + (cell.width() - fitted.width()) / 2,
                         cell.top() + (cell.height() - fitted.height()) / 2);
    return QRect(topLeft, fitted);
}

// A shadow that fades out over kShadowRadius pixels: stacked translucent rectangles,
// each a pixel smaller than the last.
void PaintSoftShadow(QPainter& painter, const QRect& casting) {
    const QRect shadow = casting.translated(MultishowView::kShadowOffset, MultishowView::kShadowOffset);
    // With radius 3 this fills four rectangles, so the middle of the shadow is darkened four times
    // and its outermost pixel once.
    for (int grow = MultishowView::kShadowRadius; grow >= 0; --grow) {
        painter.fillRect(shadow.adjusted(-grow, -grow, grow, grow), QColor(0, 0, 0, 40));
    }
}

// A frame `width` pixels wide just outside `inner`.
void PaintFrameAround(QPainter& painter, const QRect& inner, int width, const QColor& colour) {
    const QRect outer = inner.adjusted(-width, -width, width, width);
    // The top and bottom strips span the whole outer width and the side strips only the inner
    // height, so no corner is filled twice.
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
}

}  // namespace

MultishowView::MultishowView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole widget itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MultishowView::clear(const MultishowGeometry& geometry) {
    geometry_ = geometry;
    cells_.clear();
    // No cell is left to frame.
    selected_ = -1;
    update();
}

int MultishowView::appendCell() {
    cells_.emplace_back();
    return cellCount() - 1;
}

void MultishowView::setCellImage(int index, const QImage& picture) {
    const QRect cell = cellRect(index);
    QImage& shown = cells_.at(std::size_t(index));
    // at() throws for an index outside the cells. The fitted size is computed here, so paintCell
    // can draw the stored picture without scaling.
    shown = picture.isNull() || cell.isEmpty() ? QImage()
                                               : picture.scaled(FittedInto(picture.size(), cell).size(),
                                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void MultishowView::selectCell(int index) {
    selected_ = index;
    update();
}

void MultishowView::setSelectionFrameVisible(bool visible) {
    selectionFrame_ = visible;
    update();
}

void MultishowView::setSoftShadow(bool on) {
    softShadow_ = on;
    update();
}

void MultishowView::setWallpaper(const QImage& texture) {
    wallpaper_ = texture;
    update();
}

void MultishowView::setBackground(const QColor& colour, std::optional<QColor> gradientTo) {
    background_ = colour;
    gradientTo_ = gradientTo;
    update();
}

void MultishowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBackground(painter);
    for (int index = 0; index < cellCount(); ++index) {
        paintCell(painter, index);
    }
    if (selectionFrame_ && selected_ >= 0 && selected_ < cellCount()) {
        // Around the cell, in the spacing, so the frame covers nothing of the photo.
        PaintFrameAround(painter, cellRect(selected_), kSelectionFrameWidth, Qt::red);
    }
    // Last, so the captions lie over the pictures and the frame.
    if (onDrawCanvas) {
        onDrawCanvas(painter, rect());
    }
}

void MultishowView::paintBackground(QPainter& painter) {
    if (!wallpaper_.isNull()) {
        // The texture wins over the colour background whenever one is set.
        painter.drawTiledPixmap(rect(), QPixmap::fromImage(wallpaper_));
    } else {
        FillBackground(painter, rect(), background_, gradientTo_);
    }
}

void MultishowView::paintCell(QPainter& painter, int index) {
    const QImage& picture = cells_[std::size_t(index)];
    if (picture.isNull()) {
        return;
    }
    const QRect shown = FittedInto(picture.size(), cellRect(index));
    // The shadow goes down first so the picture covers its own part of it; the one-pixel border
    // then sits just outside the picture.
    if (softShadow_) {
        PaintSoftShadow(painter, shown);
    }
    painter.drawImage(shown.topLeft(), picture);
    PaintFrameAround(painter, shown, 1, Qt::black);
}

}  // namespace orvia
