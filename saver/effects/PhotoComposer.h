#pragma once

#include "saver/effects/CompositionGeometry.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace orvia {

class TIEFunctions;

// What goes around a photo on the canvas.
enum class PhotoBorder {
    None,
    WhitePrint,  // a 10-pixel white margin in a 1-pixel black outline
    Frame,       // the picture frame in PhotoDressing::frameFile
};

// How a photo is prepared before it is laid on a canvas.
struct PhotoDressing {
    QSize box;  // the photo shrinks to fit inside; a smaller one stays as it is
    PhotoBorder border = PhotoBorder::None;
    QString frameFile;  // a frame whose border width is in its file name
    bool grey = false;
    bool autoOrient = false;  // turned upright by its camera orientation
    int rotation = 0;         // degrees
    int shadowRadius = 0;
    int shadowOffset = 0;  // right and down
};

// Where the dressed photo goes on the canvas.
struct PhotoPlacement {
    bool centred = false;  // centred (the wall), else at random (the pile)
    int screenWidth = 0;   // the primary screen's width, for centring on a wide canvas
};

// The photo shrunk into the box, greyed, bordered and turned. The corners a rotation
// uncovers are transparent, and so are the edges of the print, smoothed. A frame that
// cannot be drawn leaves the photo unframed.
QImage DressPhoto(QImage photo, const PhotoDressing& dressing);

// Draws `picture` on `canvas` with its top-left at `place`, over a soft black shadow
// of the picture's own outline, `radius` pixels soft and `offset` pixels right and down.
void LayWithShadow(QImage& canvas, const QImage& picture, QPoint place, int radius, int offset);

// The compositing both the photo pile and the memory wall use: one photo read from its
// file, dressed, placed and laid on a canvas, and the canvas written as a bitmap file.
class PhotoComposer {
public:
    // `random` draws the places.
    PhotoComposer(TIEFunctions& images, RandomDraw random);

    // Lays the photo on `canvas` and writes the canvas to `outputFile` (Windows bitmap).
    // False, with `canvas` and the file untouched, when the photo cannot be read; false
    // when the file cannot be written.
    bool ComposePhoto(QImage& canvas, const QString& photoFile, const PhotoPlacement& placement,
                      const PhotoDressing& dressing, const QString& outputFile);

private:
    TIEFunctions& images_;
    RandomDraw random_;
    // Working room kept from photo to photo: the last photo as read, whose buffer the
    // next one is read into, and the last bitmap file's bytes.
    QImage decoded_;
    QByteArray bitmapFile_;
};

}  // namespace orvia
