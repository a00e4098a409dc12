#include "common/TextRoutines.h"

#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStringDecoder>
#include <array>
#include <cmath>

namespace orvia {

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * kKilobyte;

// Sizes below 10 MB keep two decimals so that small changes remain visible.
QString megabytesText(qint64 bytes) {
    const qint64 rounded = bytes + 512;
    if (rounded < 10 * kMegabyte) {
        return QLocale().toString(double(rounded) / double(kMegabyte), 'f', 2);
    }
    return QString::number(rounded / kMegabyte);
}

// "1234567" becomes "1,234,567"; the comma is fixed, whatever the locale.
QString withThousandsCommas(QString digits) {
    if (digits.size() > 3) {
        digits.insert(digits.size() - 3, u',');
    }
    if (digits.size() > 7) {
        digits.insert(digits.size() - 7, u',');
    }
    return digits;
}

// The span of days a TDateTime can name: 1 January 1 up to 31 December 9999.
constexpr double kFirstDay = -693593.0;
constexpr double kEndDay = 2958466.0;

// The locale's short time format without seconds; the C locale's short format has them.
QString hoursAndMinutesFormat(const QLocale& locale) {
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

const QString kEllipsis = QStringLiteral("...");

bool isSeparator(QChar character) {
    return character == u'/' || character == u'\\';
}

// Removes the last character, both halves of a surrogate pair.
void chopCharacter(QString& text) {
    const bool surrogatePair =
        text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate();
    text.chop(surrogatePair ? 2 : 1);
}

// The longest start of `text` that fits `maxWidth` with "..." appended.
QString startThatFits(const QFontMetrics& metrics, QString text, int maxWidth) {
    while (!text.isEmpty() && metrics.horizontalAdvance(text + kEllipsis) > maxWidth) {
        chopCharacter(text);
    }
    return text;
}

// The part of a path that always stays in view: a drive ("C:") and leading separators.
qsizetype rootLength(const QString& path) {
    qsizetype length = path.size() >= 2 && path[0].isLetter() && path[1] == u':' ? 2 : 0;
    while (length < path.size() && isSeparator(path[length])) {
        ++length;
    }
    return length;
}

qsizetype indexOfSeparator(const QString& text, qsizetype from) {
    for (qsizetype at = from; at < text.size(); ++at) {
        if (isSeparator(text[at])) {
            return at;
        }
    }
    return -1;
}

}  // namespace

QString FileSizeText(qint64 bytes, int digitsFactor) {
    const QString digits = QString::number(bytes);
    if (digits.size() > 6 * digitsFactor && bytes >= kMegabyte) {
        return megabytesText(bytes) + QStringLiteral(" MB");
    }
    if (digits.size() > 3 * digitsFactor) {
        return QString::number((bytes + 512) / kKilobyte) + QStringLiteral(" KB");
    }
    return withThousandsCommas(digits) + QStringLiteral(" bytes");
}

QString DateTimeText(TDateTime dateTime) {
    if (!std::isfinite(dateTime) || dateTime < kFirstDay || dateTime >= kEndDay) {
        return QDateTime().toString();
    }
    const QDateTime value = QtFromDateTime(dateTime);
    if (!value.isValid()) {
        return QDateTime().toString();
    }
    const QLocale locale;
    return locale.toString(value.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(value.time(), hoursAndMinutesFormat(locale));
}

QString TextBefore(const QString& text, const QString& marker, bool emptyIfMissing) {
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return emptyIfMissing ? QString() : text;
    }
    return text.left(at);
}

QString TextAfter(const QString& text, const QString& marker, bool emptyIfMissing) {
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return emptyIfMissing ? QString() : text;
    }
    return text.mid(at + marker.size());
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
QChar Windows1252Character(uchar byte) {
    static constexpr std::array<char16_t, 32> kHighControls{
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte <= 0x9F) {
        return QChar(kHighControls[byte - 0x80]);
    }
    return QChar(byte);
}

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.append(Windows1252Character(uchar(byte)));
    }
    return text;
}

QString DecodeUtf8OrWindows1252(QByteArrayView bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? DecodeWindows1252(bytes) : text;
}

QString TrimChars(const QString& text, const QString& characters, bool left, bool right) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (left && begin < end && characters.contains(text[begin])) {
        ++begin;
    }
    while (right && end > begin && characters.contains(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText, bool caseSensitive) {
    // Qt would put `newText` between all characters for an empty `oldText`.
    if (oldText.isEmpty()) {
        return text;
    }
    return QString(text).replace(oldText, newText, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QString ReplaceChar(const QString& text, QChar oldChar, QChar newChar) {
    return QString(text).replace(oldChar, newChar);
}

QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

int PercentOf(int value, int percent) {
    const qint64 product = qint64(value) * percent;
    qint64 quotient = product / 100;
    qint64 remainder = product % 100;
    if (remainder < 0) {  // floor division, so that the remainder counts upwards
        --quotient;
        remainder += 100;
    }
    if (remainder > 50 || (remainder == 50 && quotient % 2 != 0)) {
        ++quotient;
    }
    return int(quotient);
}

int PercentRatio(qint64 part, qint64 whole) {
    if (whole == 0) {
        return 0;
    }
    // Integer arithmetic: 29 / 100 * 100 in doubles truncates to 28.
    return int(part * 100 / whole);
}

int CeilInt(double x) {
    const double whole = std::trunc(x);
    return int(whole) + (x != whole ? 1 : 0);
}

int StrToIntRange(const QString& text, int min, int max, int defaultValue) {
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return qBound(min, isNumber ? value : defaultValue, max);
}

int ScaleForDPI(int value) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return value;
    }
    return int(value / 96.0 * screen->logicalDotsPerInch());
}

void IncWrap(int& counter, int max) {
    ++counter;
    if (counter > max) {
        counter = 0;
    }
}

void SetFontAttributes(QFont& font, int size, const QString& name, bool underline, bool italic, bool bold) {
    font.setPointSize(size);
    font.setFamily(name);
    font.setUnderline(underline);
    font.setItalic(italic);
    font.setBold(bold);
    font.setStrikeOut(false);
}

QString FitTextToWidth(const QFontMetrics& metrics, const QString& text, int maxWidth) {
    if (metrics.horizontalAdvance(text) <= maxWidth) {
        return text;
    }
    QString fitted = startThatFits(metrics, text, maxWidth);
    while (!fitted.isEmpty() && QStringView(u" ,.").contains(fitted.back())) {
        fitted.chop(1);
    }
    return fitted + kEllipsis;
}

QString FitPathToWidth(const QFontMetrics& metrics, const QString& path, int maxWidth) {
    const QString root = path.left(rootLength(path));
    // What follows the "...": from the separator after the last folder given up.
    QString tail = path.mid(root.size());
    QString shown = path;
    while (metrics.horizontalAdvance(shown) > maxWidth) {
        const qsizetype separator = indexOfSeparator(tail, 1);
        if (separator < 0) {
            return startThatFits(metrics, shown, maxWidth) + kEllipsis;
        }
        tail = tail.mid(separator);
        shown = root + kEllipsis + tail;
    }
    return shown;
}

}  // namespace orvia
