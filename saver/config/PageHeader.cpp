/*
 * Builds the title band for a tab page: a label named "headerBand", at least 30 pixels high, with
 * bold white text on a left-to-right blue gradient that the style sheet applies to that name only.
 */
#include "saver/config/PageHeader.h"

#include <QLabel>

namespace orvia {

QLabel* MakeHeaderBand(const QString& title) {
    auto* band = new QLabel(title);
    band->setObjectName(QStringLiteral("headerBand"));
    band->setMinimumHeight(30);
    band->setStyleSheet(
        QStringLiteral("QLabel#headerBand { color: white; font-weight: bold; font-size: 15px;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 #1f4e8c, stop:1 #7fa7d9); }"));
    return band;
}

}  // namespace orvia
