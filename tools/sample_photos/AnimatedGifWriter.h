#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace orvia {

// Writes `frames` as a looping animated GIF with `delayCentiseconds` between frames.
// Qt cannot write GIF, so the frames go through ImageMagick's convert. Answers an empty
// string on success, else what went wrong.
QString writeAnimatedGif(const QList<QImage>& frames, int delayCentiseconds, const QString& fileName);

}  // namespace orvia
