#pragma once

#include <QColor>
#include <QString>

namespace orvia {

// A colour as settings and lists store it, in the Windows layout: 0x00BBGGRR for a plain
// colour, 0xFF0000nn for the system colour with index nn (clBtnFace is 0xFF00000F).
using TColor = qint32;

// No colour at all, e.g. a transparent background.
inline constexpr TColor clNone = 0x1FFFFFFF;
// The colour the element would have if none were set.
inline constexpr TColor clDefault = 0x20000000;

// Reads an identifier such as "clSkyBlue" (any case), "$" with up to 8 hex digits
// ("$00BBGGRR") or a decimal number; `defaultColor` for any other text.
TColor StrToColorDef(const QString& text, TColor defaultColor);
// The identifier of `color` when it has one, else "$" and 8 upper-case hex digits.
QString ColorToString(TColor color);

// The colour to paint with: system colours come from the application palette. Invalid
// for clNone, clDefault and system colour indexes that name no colour.
QColor ColorToQColor(TColor color);
// clNone for an invalid QColor; the alpha channel is not kept.
TColor ColorFromQColor(const QColor& color);

}  // namespace orvia
