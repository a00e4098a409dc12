#pragma once

#include <QImage>
#include <QSize>

// The landscapes of the sample pictures, each drawn at `size` from fixed seeds so that
// every build produces the same pictures.
namespace orvia::scenes {

QImage alpineLake(QSize size);
QImage mistyPines(QSize size);
QImage sunsetOverTheSea(QSize size);
QImage starryNight(QSize size);
QImage northernLights(QSize size);
QImage dunesAtDusk(QSize size);
QImage blueRidges(QSize size);
QImage moonriseOverTheLake(QSize size);

}  // namespace orvia::scenes
