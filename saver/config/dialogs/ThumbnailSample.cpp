#include "saver/config/dialogs/ThumbnailSample.h"

#include <QPainter>

namespace orvia {

namespace {

constexpr int kLargestThumbnail = 200;

}  // namespace

ThumbnailSample::ThumbnailSample(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlThumbnailSample"));
    // Room for the largest thumbnail, so the dialog keeps its size while the size changes.
    setFixedSize(kLargestThumbnail, kLargestThumbnail);
    // Small type, so the captions fit the smallest thumbnail.
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
}

void ThumbnailSample::setThumbnailSize(QSize size) {
    thumbnail_ = size;
    update();
}

QString ThumbnailSample::caption() const {
    return QStringLiteral("(%1,%2)").arg(thumbnail_.width()).arg(thumbnail_.height());
}

QRect ThumbnailSample::smallThumbFrame() const {
    return {0, 0, thumbnail_.width() / 2 - 3, thumbnail_.height() / 2 - 3};
}

void ThumbnailSample::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect panel(QPoint(0, 0), thumbnail_);
    painter.fillRect(panel, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(panel.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(panel.adjusted(2, 2, -2, -2), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Thumbnail Size\n%1").arg(caption()));
    painter.drawText(panel.adjusted(2, 2, -3, -2), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Standard Thumb"));
    const QRect small = smallThumbFrame().translated(1, 1);
    painter.setPen(QPen(QColor(Qt::yellow).darker(110), 1, Qt::DotLine));
    painter.drawRect(small);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(small.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Small Thumb"));
}

}  // namespace orvia
