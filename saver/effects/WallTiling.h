#pragma once

#include <QImage>
#include <QSize>

namespace orvia {

// Where the texture tiles of one wall picture lie.
struct WallTiling {
    int startX = 0;  // the first tile's left and top edge (0 or less)
    int startY = 0;
    int overX = 0;  // how far the last column and row of tiles reach past the right and
    int overY = 0;  // bottom edges (0 or more)

    bool operator==(const WallTiling&) const = default;
};

// The tiling of the next wall picture, lying in `direction` (1 right, 2 below, 3 left,
// 4 above) of the wall tiled by `previous`: the strip of texture cut off at the touching
// edge of the old wall continues at the touching edge of the new one, so a push from one
// to the other shows no seam. Any other direction starts the tiles at the top-left corner.
WallTiling ContinueWallTiling(const WallTiling& previous, QSize canvas, QSize texture, int direction);

// Covers `canvas` with `texture` laid out as `tiling` says. Raises OrviaError "Invalid
// Source Bitmap" for a texture without width or height.
void TileWallTexture(QImage& canvas, const QImage& texture, const WallTiling& tiling);

}  // namespace orvia
