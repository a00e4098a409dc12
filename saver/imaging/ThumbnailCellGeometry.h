#pragma once

#include <QSize>

class QFontMetrics;

namespace orvia {

// What a thumbnail cell shows.
enum TThumbnailDisplayType { _tdFullSize, _tdHalfSize, _tdIcon, _tdImage };
enum TThumbnailPositionType { _tpThumbTop, _tpThumbLeft };
enum TTextDisplayType { _txNone, _txFilename, _txMultilineDetails, _txDisplayFields };
enum TThumbnailStyleType { _tsNone, _tsFlat, _tsButtons, _tsWindowsModern };
enum TCheckBoxClickAreaType { _ccOnCheckBox, _ccRow, _ccHalf, _ccCell };
enum TCheckBoxPositionType { _cpTopLeft, _cpTopRight, _cpBottomLeft, _cpBottomRight };

// The properties of the thumbnail grid that decide the size of its cells.
struct ThumbnailLook {
    int ThumbnailWidth = 100;
    int ThumbnailHeight = 90;
    TThumbnailDisplayType ThumbnailDisplay = _tdFullSize;
    TThumbnailPositionType ThumbnailPosition = _tpThumbTop;
    TTextDisplayType TextDisplay = _txFilename;
    int TextMargin = 3;
    int CellPadding = 5;
    int CellSpacing = 4;
    int ThumbnailTextWidth = 0;  // 0: worked out from the font
    int FilenameTextWidth = 0;   // likewise, for the icon display
    bool ImagesModeAsFilmStrip = false;
    QSize ImageBox{350, 300};  // the largest picture of the full-image display
    QSize SmallIcon{16, 16};
};

// A cell's measures in pixels: spacing around its frame, the margin beside its text, the
// text area, the picture box and the whole cell.
struct ThumbnailCellGeometry {
    int spacing = 0;
    int margin = 0;
    int textWidth = 0;
    int textHeight = 0;
    QSize pictureBox;
    QSize cell;
};

// The cell of `look` in a grid `clientWidth` pixels wide whose text is measured with
// `metrics`. The full-image display fills the client width and limits its picture to it.
ThumbnailCellGeometry ComputeCellGeometry(const ThumbnailLook& look, const QFontMetrics& metrics, int clientWidth);

}  // namespace orvia
