#pragma once

#include "common/DateTime.h"

#include <QByteArrayView>
#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace orvia {

// A file size for lists and status lines: "999 bytes", "2 KB", "2.38 MB". The larger
// `digitsFactor`, the longer the number may grow before the next unit is chosen: sizes of
// more than 3 × factor digits are shown in KB, of more than 6 × factor digits in MB.
QString FileSizeText(qint64 bytes, int digitsFactor);

// Short date and the time in hours and minutes in the format of QLocale(); the text of an
// invalid QDateTime when `dateTime` is no valid date.
QString DateTimeText(TDateTime dateTime);

// The text before or after the first occurrence of `marker` (ignoring case). When `marker`
// does not occur: empty if `emptyIfMissing`, else the whole text.
QString TextBefore(const QString& text, const QString& marker, bool emptyIfMissing);
QString TextAfter(const QString& text, const QString& marker, bool emptyIfMissing);

// Windows-1252 as Western Windows writes text; its five unused codes keep their Latin-1
// values.
QChar Windows1252Character(uchar byte);
QString DecodeWindows1252(QByteArrayView bytes);
// Text of unknown encoding: UTF-8 when it is valid UTF-8, else Windows-1252.
QString DecodeUtf8OrWindows1252(QByteArrayView bytes);

// Removes the characters of `characters` from the chosen ends of `text`.
QString TrimChars(const QString& text, const QString& characters, bool left, bool right);
// Every occurrence of `oldText` replaced; an empty `oldText` changes nothing.
QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText, bool caseSensitive);
QString ReplaceChar(const QString& text, QChar oldChar, QChar newChar);
// "True" or "False", the form stored in settings and lists.
QString BoolText(bool value);

// `percent` % of `value`, rounded half to even.
int PercentOf(int value, int percent);
// How many whole percent `part` is of `whole`; 0 when `whole` is 0.
int PercentRatio(qint64 part, qint64 whole);
// `x` truncated, plus 1 when it has a fraction (also for negative `x`: -2.5 gives -1).
// `x` must lie within the range of int.
int CeilInt(double x);
// The integer in `text`, or `defaultValue` when there is none, limited to [min, max].
int StrToIntRange(const QString& text, int min, int max, int defaultValue);
// Pixels designed at 96 dots per inch, scaled to the primary screen.
int ScaleForDPI(int value);
// Counts up, starting again at 0 after `max`.
void IncWrap(int& counter, int max);

// Sets size in points, family and exactly the given styles (any other style is cleared).
void SetFontAttributes(QFont& font, int size, const QString& name, bool underline, bool italic, bool bold);

// `text` cut at the end with "..." appended so that it fits `maxWidth` pixels; blanks,
// commas and full stops before the "..." are dropped.
QString FitTextToWidth(const QFontMetrics& metrics, const QString& text, int maxWidth);
// A path for display in `maxWidth` pixels: leading folders after the root give way to
// "...", as in "/.../Pictures/a.jpg"; a path still too wide is cut at the end.
QString FitPathToWidth(const QFontMetrics& metrics, const QString& path, int maxWidth);

}  // namespace orvia
