#pragma once

#include <QList>
#include <QRectF>
#include <QSize>
#include <functional>

class QPainter;

namespace orvia::tools {

// A picture of the program folder drawn by code: its file name and the scene, drawn into
// the rectangle it is given.
struct DrawnPicture {
    const char* fileName;
    std::function<void(QPainter&, const QRectF&)> draw;
};

// How the pictures of one generator are made: drawn `drawScale` times as large as `size`
// and scaled down, which smooths every edge, then written as JPEG at `jpegQuality`.
struct DrawnPictureFormat {
    QSize size;
    int drawScale = 1;
    int jpegQuality = 90;
};

// The whole of a generator's main: writes `pictures` into the folder named by its one
// argument (made when missing) and answers the process's exit code, 0 when all were
// written; a failure is said on the standard error.
int WriteDrawnPictures(int argc, char** argv, const char* programName, const DrawnPictureFormat& format,
                       const QList<DrawnPicture>& pictures);

}  // namespace orvia::tools
