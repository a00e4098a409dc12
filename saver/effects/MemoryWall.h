#pragma once

#include "saver/effects/CompositionGeometry.h"
#include "saver/effects/WallTiling.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

class PhotoComposer;
struct TSettings;

// The memory wall: each photo hangs in a frame picked at random, centred on a new wall
// picture whose texture continues the last wall in one of four directions, so that the
// push from one wall to the next pans along one long wall.
class MemoryWall {
public:
    // `frames` are frame file names in `framesFolder` (which ends with a separator),
    // each carrying its border width in its name ("Oak - 24.jpg").
    MemoryWall(const TSettings& settings, PhotoComposer& composer, RandomDraw random, QString framesFolder,
               QStringList frames);

    void setFrames(QStringList frames) { frames_ = std::move(frames); }
    // A new run: the next wall's tiles start at the top-left corner.
    void startRun() { tiling_ = WallTiling(); }

    // Draws the direction of the next wall and composes it into `outputFile` at the size
    // of `canvas`; the direction and its push, or nothing when no wall was made (no
    // frames, a frame without a border width in its name, a photo that cannot be read,
    // a file that cannot be written). The texture only moves on with a wall that was made.
    std::optional<WallDirection> NextWall(const QString& photoFile, const QString& outputFile, QSize canvas,
                                          int screenWidth);
    // One wall picture lying in `direction` of the last one.
    bool CreateMemoryWallFile(const QString& photoFile, const QString& outputFile, int canvasHeight, int canvasWidth,
                              int direction, int screenWidth);

    const WallTiling& tiling() const { return tiling_; }

private:
    const QImage& texture();

    const TSettings& settings_;
    PhotoComposer& composer_;
    RandomDraw random_;
    QString framesFolder_;
    QStringList frames_;
    WallTiling tiling_;
    QString textureFile_;  // the file `texture_` was read from
    QImage texture_;
    // The wall picture, drawn anew in the same buffer for every photo.
    QImage wall_;
};

}  // namespace orvia
