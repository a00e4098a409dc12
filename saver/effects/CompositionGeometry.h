#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

namespace orvia {

// A random integer in [0, bound) for bound >= 1.
using RandomDraw = std::function<int(int bound)>;

// The photo pile's draws for one photo.
struct PileDraw {
    int rotation = 0;  // degrees, -max .. max - 1
    int boxSide = 0;   // the square the photo is shrunk into, in pixels
    bool grey = false;
};

// The side of the pile's square box: `imageSizePercent` of the smaller side of the
// screen (not of the canvas).
int PileBoxSide(QSize screen, int imageSizePercent);
// A rotation in -maxRotate .. maxRotate - 1 degrees; 0 without drawing when maxRotate is 0.
int PileRotation(int maxRotate, const RandomDraw& random);
// Grey when the share is above 0 and at least a number drawn in 0..99, so a share of 15
// is grey 16 times in 100.
bool DrawsGrey(int greyPercent, const RandomDraw& random);
// The draws in the order the pile makes them: rotation, then grey.
PileDraw DrawPilePhoto(QSize screen, int imageSizePercent, int maxRotate, int greyPercent, const RandomDraw& random);

// The size a `picture` takes once turned by `degrees`: its bounding box.
QSize RotatedSize(QSize picture, int degrees);

// The pile's place for a picture: anywhere that keeps it 20 pixels clear of the canvas's
// right and bottom edges. In a direction where the canvas leaves no such room (a small
// preview) the picture is centred instead.
QPoint RandomPlacement(QSize canvas, QSize picture, const RandomDraw& random);
// The wall's place: centred on the canvas, or on the primary screen's width where the
// canvas spans several screens, then shifted to the last screen four times in ten.
QPoint CentredPlacement(QSize canvas, QSize picture, int screenWidth, const RandomDraw& random);

// The memory wall's box for the framed photo.
struct WallBox {
    QSize photoBox;       // the box the photo itself is shrunk into
    bool framed = false;  // a frame of the given border fits around it
};
// `imageSizePercent` of the canvas's width and height; a frame of `borderWidth` pixels
// is taken off the box, unless the box is narrower than two borders, when the photo goes
// unframed in the whole box.
WallBox MemoryWallBox(QSize canvas, int imageSizePercent, int borderWidth);

// The direction a new wall lies in from the last one, and the push that brings it in.
struct WallDirection {
    int direction = 1;   // 1 right, 2 below, 3 left, 4 above
    int pushEffect = 0;  // the transition effect code of the push
};
WallDirection DrawWallDirection(const RandomDraw& random);

}  // namespace orvia
