#pragma once

#include "common/ColorNames.h"

#include <QRect>
#include <QString>

class QPainter;

namespace orvia {

enum class TextAlignment { Left = 0, Right = 1, Centred = 2 };

struct ShadowTextStyle {
    bool centreVertically = false;
    bool antialias = true;
    bool measureOnly = false;    // return the height the text needs and draw nothing
    TColor backColour = clNone;  // clNone leaves the background as it is
    TColor shadowColour = clNone;
    int shadowDepth = 0;  // the shadow is drawn this many times, one pixel further each
    TextAlignment alignment = TextAlignment::Left;
    bool underline = false;
    bool italic = false;
    bool bold = false;
    int fontSize = 10;  // points
    TColor fontColour = 0;
    QString fontName;
    bool applyFont = false;   // false keeps the painter's font and pen colour
    bool endEllipsis = true;  // a text cut at the bottom ends in "…"; long words break
    bool multiLine = true;
};

// Draws `text` word-wrapped in `rect` with a stepped shadow below and to the right and
// returns the height drawn, or with measureOnly the height needed plus the shadow depth.
// An ampersand is an ordinary character.
int DrawShadowText(QPainter& canvas, const QRect& rect, const QString& text, const ShadowTextStyle& style);

}  // namespace orvia
