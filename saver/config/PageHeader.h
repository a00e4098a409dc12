#pragma once

#include <QString>

class QLabel;

namespace orvia {

// The coloured band across the top of a tab page carrying its title.
QLabel* MakeHeaderBand(const QString& title);

}  // namespace orvia
