#pragma once

#include "common/ColorNames.h"

#include <QImage>
#include <QString>

namespace orvia {

// Fills `bitmap` with colour1, or a vertical gradient from colour1 at the top to colour2
// at the bottom when they differ; tiles `imageFile` instead when `useColour` is off and
// a file is given. A file that cannot be tiled leaves the bitmap as it was.
void FillBackground(QImage& bitmap, bool useColour, const QString& imageFile, TColor colour2, TColor colour1);

// Covers `target` with copies of `tile` from the top-left corner, row after row.
// Raises OrviaError "Invalid Source Bitmap" for an empty tile.
void TileBitmap(QImage& target, const QImage& tile);

// TileBitmap with the picture in `imageFile` at its own size; false when it cannot be read.
bool TileImageFile(QImage& target, const QString& imageFile);

// Puts `bitmap` on a `backColour` background (clNone: transparent) with a soft black
// shadow of `radius` pixels, `offset` pixels right and down; the picture grows to hold it.
void AddSoftShadowBorder(QImage& bitmap, int radius, TColor backColour, int offset);

}  // namespace orvia
