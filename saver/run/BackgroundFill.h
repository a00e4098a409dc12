#pragma once

#include <QColor>
#include <optional>

class QPainter;
class QRect;

namespace orvia {

// Fills `area` with a run's background: from `background` at the top down to `gradientTo`
// at the bottom when that is set and differs, else the plain colour.
void FillBackground(QPainter& painter, const QRect& area, const QColor& background,
                    const std::optional<QColor>& gradientTo);

}  // namespace orvia
