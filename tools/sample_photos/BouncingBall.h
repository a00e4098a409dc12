#pragma once

#include <QImage>
#include <QList>
#include <QSize>

namespace orvia {

// The frames of one bounce of a ball on a floor, from touching the floor through the
// highest point and back, so that the frames repeat without a jump.
QList<QImage> bouncingBallFrames(QSize size, int frameCount);

}  // namespace orvia
