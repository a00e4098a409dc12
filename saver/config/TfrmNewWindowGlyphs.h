#pragma once

#include <QIcon>

namespace orvia {

// The toolbar glyphs of the viewer window that the widget style has no picture for,
// drawn in the style's text colour so that they follow a dark or light theme.
class TfrmNewWindowGlyphs {
public:
    enum class Glyph { ZoomIn, ZoomOut, Wrap, Bookmark, Position };

    static QIcon icon(Glyph glyph, const QColor& ink);
};

}  // namespace orvia
