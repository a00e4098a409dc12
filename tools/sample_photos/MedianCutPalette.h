#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace orvia {

// A palette of at most `maxColours` colours for all of `frames`, by median cut: the colours
// are split again and again across the widest channel of the widest group, at the pixel
// in the middle, so that colours many pixels share get entries close to them.
// Deterministic: the same frames always give the same palette.
QList<QRgb> medianCutPalette(const QList<QImage>& frames, int maxColours);

}  // namespace orvia
