#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// The comma-text form in which descrip.dat keeps the lines of a description, the
// same form the original Windows program wrote, so stores move between the two.
//
// Writing joins the lines by commas; a line holding a space, a control character, a
// comma or a double quote is put in double quotes with its quotes doubled. A single
// empty line is written as "" so that it is not lost.
QString DescriptionLinesToCommaText(const QStringList& lines);

// Reading splits at commas, unquotes quoted parts and also splits at unquoted spaces
// and control characters; a comma at the very end adds an empty last line.
QStringList CommaTextToDescriptionLines(const QString& text);

}  // namespace orvia
