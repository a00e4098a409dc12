/*
 * Draws a tab page's title band and stacks an optional body widget under it. The constructor's
 * vertical layout reserves the band's height as its top margin, so a body added through setBody
 * always sits below the strip that paintEvent fills. setColors and setDirection only store values
 * and schedule a repaint. resizeEvent reports height changes so the owning page can re-lay itself
 * out when the body grows or shrinks.
 */
#include "saver/config/TKHeaderPanel2.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace orvia {

namespace {

constexpr int kCaptionPixelSize = 15;

}  // namespace

TKHeaderPanel2::TKHeaderPanel2(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("headerBand"));
    // The top margin equals the band height so the body never overlaps the painted band; with no
    // body the panel is just the band, 30 pixels high.
    layout_->setContentsMargins(0, kBandHeight, 0, 0);
    layout_->setSpacing(0);
    setMinimumHeight(kBandHeight);
    // A fixed vertical policy makes the height follow the layout's size hint instead of stretching
    // with the page.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TKHeaderPanel2::setColors(const QColor& begin, const QColor& end) {
    beginColor_ = begin;
    endColor_ = end;
    update();
}

void TKHeaderPanel2::setDirection(GradientDirection direction) {
    direction_ = direction;
    update();
}

void TKHeaderPanel2::setBody(QWidget* body) {
    layout_->addWidget(body);
}

// The page's layout gives the panel the height its band and body ask for.
void TKHeaderPanel2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only height changes are reported; a resize that changes the width alone emits nothing.
    if (event->size().height() != event->oldSize().height()) {
        emit OnChangeHeight(height());
    }
}

void TKHeaderPanel2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect band(0, 0, width(), kBandHeight);
    if (endColor_.isValid()) {
        // For a 400-pixel-wide band, a horizontal gradient ends at (399, 0) and a vertical one at
        // (0, 29).
        const QPointF end = direction_ == GradientDirection::Horizontal ? QPointF(band.right(), band.top())
                                                                        : QPointF(band.left(), band.bottom());
        QLinearGradient gradient(band.topLeft(), end);
        gradient.setColorAt(0, beginColor_);
        gradient.setColorAt(1, endColor_);
        painter.fillRect(band, gradient);
    } else {
        painter.fillRect(band, beginColor_);
    }
    // The caption uses a bold copy of the widget's font at a fixed pixel size, so the body's font
    // is left unchanged.
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(kCaptionPixelSize);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignVCenter | Qt::AlignLeft, caption_);
}

}  // namespace orvia
