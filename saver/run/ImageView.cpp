/*
 * Paints one picture over a background at the place pictureRect gives: the fitted or zoomed
 * rectangle, moved by the user's drag offset. Every paint goes through paintFrame, which draws a
 * running transition's frame, else the image captured by PrepareTransition, else the live picture,
 * and then calls the onDrawCanvas hook. The background and the resampled visible part of the
 * picture are cached and rebuilt only when their inputs change. PrepareTransition comes before
 * loading the next picture and RunTransition after it; RunTransition without a capture only
 * repaints.
 */
#include "saver/run/ImageView.h"

#include "common/ColorNames.h"
#include "saver/imaging/Backgrounds.h"
#include "saver/run/RunLog.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {

// One axis of the visible part of a placed picture: picture pixels [sourceStart,
// sourceEnd) cover view pixels [targetStart, targetEnd). Only whole picture pixels are
// taken, so the target may reach a little beyond the view.
struct VisibleSpan {
    int sourceStart = 0;
    int sourceEnd = 0;
    int targetStart = 0;
    int targetEnd = 0;
};

// Example: placedStart -51, placedLength 400, pictureLength 200, viewLength 300 gives scale 2,
// source [25, 176) and target [-1, 301): the picture pixels at both edges are half outside the
// view.
VisibleSpan visibleSpan(int placedStart, int placedLength, int pictureLength, int viewLength) {
    const int shownStart = std::max(placedStart, 0);
    const int shownEnd = std::min(placedStart + placedLength, viewLength);
    // A span wholly off the view, or of zero length, stays empty, and scaledPart then draws
    // nothing.
    if (shownEnd <= shownStart) {
        return {};
    }
    const double scale = double(placedLength) / pictureLength;
    VisibleSpan span;
    // Floor and ceil take every picture pixel that touches the view; the clamps keep rounding from
    // stepping outside the picture.
    span.sourceStart = std::clamp(int(std::floor((shownStart - placedStart) / scale)), 0, pictureLength);
    span.sourceEnd = std::clamp(int(std::ceil((shownEnd - placedStart) / scale)), 0, pictureLength);
    span.targetStart = placedStart + int(std::lround(span.sourceStart * scale));
    span.targetEnd = placedStart + int(std::lround(span.sourceEnd * scale));
    return span;
}

// The pixel layouts QPainter draws without converting on every paint.
QImage readyToDraw(const QImage& pixels) {
    return pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
}

}  // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    // Every paint covers the whole view, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&player_, &TransitionPlayer::frameChanged, this, qOverload<>(&QWidget::update));
    connect(&player_, &TransitionPlayer::finished, this, [this] {
        update();
        emit transitionFinished();
    });
}

// The next frame of an animation keeps the part of it the user scrolled to.
void ImageView::setImage(QImage picture) {
    if (picture.size() != picture_.size()) {
        recentre();
    }
    picture_ = std::move(picture);
    update();
}

const QImage& ImageView::image() const {
    return picture_;
}

bool ImageView::hasImage() const {
    return !picture_.isNull();
}

void ImageView::clear() {
    // A load that failed after PrepareTransition runs no transition.
    heldStart_ = QImage();
    picture_ = QImage();
    // Without a picture scaledPart is never called again, so this is what frees the cached pixels.
    scaledCache_ = ScaledPart();
    recentre();
    update();
}

bool ImageView::autoStretch() const {
    return scaling_.autoStretch;
}

void ImageView::setAutoStretch(bool on) {
    scaling_.autoStretch = on;
    if (on) {
        scaling_.fixedPercent.reset();
    }
    update();
}

bool ImageView::autoShrink() const {
    return scaling_.autoShrink;
}

void ImageView::setAutoShrink(bool on) {
    scaling_.autoShrink = on;
    if (on) {
        scaling_.fixedPercent.reset();
    }
    update();
}

double ImageView::zoom() const {
    if (scaling_.fixedPercent) {
        return *scaling_.fixedPercent;
    }
    // With no picture there is no width to divide by.
    if (!hasImage()) {
        return 100.0;
    }
    // Measured along the longer side, where rounding to whole pixels moves it least.
    const QRect placed = pictureRect();
    // For example, a 4000 x 3000 picture placed 1000 x 750 gives 100 x 1000 / 4000 = 25.
    return picture_.width() >= picture_.height() ? 100.0 * placed.width() / picture_.width()
                                                 : 100.0 * placed.height() / picture_.height();
}

void ImageView::setZoom(double percent) {
    scaling_ = ViewScaling{false, false, percent};
    recentre();
    update();
}

void ImageView::setBackground(const QColor& colour, std::optional<QColor> gradientTo) {
    background_ = colour;
    gradientTo_ = gradientTo;
    // The cache only checks its size, so emptying it is what forces backgroundPixels to refill it
    // with the new colours.
    backgroundCache_ = QImage();
    update();
}

void ImageView::setResampleFilter(ResampleFilter filter) {
    filter_ = filter;
    update();
}

ResampleFilter ImageView::resampleFilter() const {
    return filter_;
}

QRect ImageView::pictureRect() const {
    return hasImage() ? ScrolledPictureRect(PictureRectInView(picture_.size(), size(), scaling_), size(), scroll_)
                      : QRect();
}

void ImageView::recentre() {
    scroll_ = QPoint();
    // A drag in progress ends too, since its start point was measured against the old offset.
    dragFrom_.reset();
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    if (!mouseScrolling_ || event->button() != Qt::LeftButton || !hasImage()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The offset kept is the one the picture really has, so that a drag past an edge
    // does not have to be undone before the picture moves back.
    scroll_ = pictureRect().topLeft() - PictureRectInView(picture_.size(), size(), scaling_).topLeft();
    // Each move then sets scroll_ to the pointer's travel plus the starting offset: a press at
    // (100, 100) with scroll (20, 0) stores (80, 100), and moving to (130, 90) gives scroll (50,
    // -10).
    dragFrom_ = event->position().toPoint() - scroll_;
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    scroll_ = event->position().toPoint() - *dragFrom_;
    update();
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragFrom_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragFrom_.reset();
}

QImage ImageView::renderFrame() {
    QImage frame(size(), QImage::Format_RGB32);
    if (frame.isNull()) {
        return frame;
    }
    QPainter painter(&frame);
    paintFrame(painter);
    return frame;
}

QImage ImageView::renderPicture() {
    QImage frame(size(), QImage::Format_RGB32);
    if (!frame.isNull()) {
        QPainter painter(&frame);
        paintPicture(painter);
    }
    return frame;
}

void ImageView::PrepareTransition() {
    if (width() > 0 && height() > 0) {
        // A transition still running gives its current frame as the new start, so an interrupted
        // transition carries on from what is on screen. A zero-sized view captures nothing.
        heldStart_ = player_.isRunning() ? player_.frame() : renderPicture();
    }
}

void ImageView::RunTransition(TransitionRenderer renderer, int durationMs, quint32 seed) {
    if (heldStart_.isNull()) {
        update();
        return;
    }
    // Emptying heldStart_ stops paintFrame from showing the capture; the end image is rendered
    // now, after the new picture has been set.
    QImage start = std::move(heldStart_);
    heldStart_ = QImage();
    player_.play(std::move(start), renderPicture(), renderer, durationMs, seed);
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFrame(painter);
}

void ImageView::paintFrame(QPainter& painter) {
    // While heldStart_ is shown, it hides the picture being loaded, so the change only appears
    // through the transition.
    if (player_.isRunning()) {
        painter.drawImage(0, 0, player_.frame());
    } else if (!heldStart_.isNull()) {
        painter.drawImage(0, 0, heldStart_);
    } else {
        paintPicture(painter);
    }
    // The hook runs after every branch, so captions stay on top during transitions, yet they are
    // never part of the start or end images, which come from renderPicture.
    if (onDrawCanvas) {
        onDrawCanvas(painter, rect());
    }
}

void ImageView::paintPicture(QPainter& painter) {
    // The background covers the whole view first, which the opaque-paint attribute set in the
    // constructor relies on.
    painter.drawImage(0, 0, backgroundPixels());
    if (hasImage()) {
        const ScaledPart& part = scaledPart();
        painter.drawImage(part.topLeft, part.pixels);
    }
}

const QImage& ImageView::backgroundPixels() {
    if (backgroundCache_.size() != size()) {
        backgroundCache_ = QImage(size(), QImage::Format_RGB32);
        if (!backgroundCache_.isNull()) {
            const TColor top = ColorFromQColor(background_);
            FillBackground(backgroundCache_, true, QString(), ColorFromQColor(gradientTo_.value_or(background_)), top);
        }
    }
    return backgroundCache_;
}

const ImageView::ScaledPart& ImageView::scaledPart() {
    const QRect placed = pictureRect();
    // cacheKey changes whenever the pixels change, so a new animation frame of the same size is
    // still resampled.
    if (scaledCache_.pictureKey == picture_.cacheKey() && scaledCache_.placed == placed &&
        scaledCache_.viewSize == size() && scaledCache_.filter == filter_) {
        return scaledCache_;
    }
    // Only the visible part is resampled: a photo zoomed far beyond the view would
    // otherwise need gigabytes.
    const VisibleSpan x = visibleSpan(placed.left(), placed.width(), picture_.width(), width());
    const VisibleSpan y = visibleSpan(placed.top(), placed.height(), picture_.height(), height());
    // The keys are stored before the pixels exist, so an empty or failed result is remembered too
    // and not retried on every paint.
    scaledCache_ =
        ScaledPart{picture_.cacheKey(), placed, size(), filter_, QImage(), QPoint(x.targetStart, y.targetStart)};
    const QRect source(x.sourceStart, y.sourceStart, x.sourceEnd - x.sourceStart, y.sourceEnd - y.sourceStart);
    const QSize target(x.targetEnd - x.targetStart, y.targetEnd - y.targetStart);
    if (source.isEmpty() || target.isEmpty()) {
        return scaledCache_;
    }
    // The whole picture is used without a copy when all of it is visible, and resampling is
    // skipped at equal sizes.
    const QImage visible = source == picture_.rect() ? picture_ : picture_.copy(source);
    const QImage resampled =
        target == source.size() ? visible : ResampleImage(visible, target.width(), target.height(), filter_);
    if (resampled.isNull()) {
        qCWarning(lcImageView) << "Cannot resample the picture from" << source.size() << "to" << target;
        return scaledCache_;
    }
    scaledCache_.pixels = readyToDraw(resampled);
    return scaledCache_;
}

}  // namespace orvia
