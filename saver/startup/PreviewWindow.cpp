#include "saver/startup/PreviewWindow.h"

#include "saver/startup/PreviewPainter.h"

#include <QPainter>

namespace orvia {

PreviewWindow::PreviewWindow(const PreviewPainter& painter, QWindow* host) : QRasterWindow(host), painter_(painter) {
    setGeometry(painter.drawingRect());
}

void PreviewWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = painter_.drawingRect();
    painter.drawImage(area, painter_.shownPicture(), area);
}

}  // namespace orvia
