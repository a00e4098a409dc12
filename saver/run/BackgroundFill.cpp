#include "saver/run/BackgroundFill.h"

#include <QLinearGradient>
#include <QPainter>

namespace orvia {

void FillBackground(QPainter& painter, const QRect& area, const QColor& background,
                    const std::optional<QColor>& gradientTo) {
    if (gradientTo && *gradientTo != background) {
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        gradient.setColorAt(0, background);
        gradient.setColorAt(1, *gradientTo);
        painter.fillRect(area, gradient);
    } else {
        painter.fillRect(area, background);
    }
}

}  // namespace orvia
