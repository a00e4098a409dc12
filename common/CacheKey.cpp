#include "common/CacheKey.h"

#include <QLocale>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace orvia {

namespace {

quint32 nameHash(const QByteArray& utf8) {
    if (utf8.isEmpty()) {
        return 0;
    }
    quint32 hash = quint8(utf8.front());
    for (qsizetype at = 1; at < utf8.size(); ++at) {
        hash = hash * 31 + quint8(utf8[at]);
    }
    return hash % (1u << 27);
}

// The name, zero-padded at the front to whole 32-bit words, summed word by word; the two
// halves of the sum folded into 16 bits.
quint32 nameChecksum(const QByteArray& utf8) {
    const QByteArray padded = QByteArray((4 - utf8.size() % 4) % 4, '\0') + utf8;
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4) {
        sum += qFromLittleEndian<quint32>(padded.constData() + at);
    }
    return (sum >> 16) ^ (sum & 0xFFFF);
}

// `value` rounded to at most 10 significant digits and at most 5 decimals, written with
// exactly 5 decimals and a "." ("39876.53125", "123456.78900"); empty for values that
// fixed notation cannot show.
QString fixedNotation(double value) {
    constexpr int kSignificantDigits = 10;
    constexpr int kDecimals = 5;
    const double magnitude = std::abs(value);
    if (!std::isfinite(value) || magnitude >= 1e10) {
        return {};
    }
    const int integerDigits = magnitude < 1 ? 0 : int(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::min(kSignificantDigits - integerDigits, kDecimals);
    QString text = QString::number(value, 'f', decimals);
    if (decimals == 0) {
        text += u'.';
    }
    return text + QString(kDecimals - decimals, u'0');
}

// The file date with its first two characters and its "." taken out: 39876.53125 gives
// "87653125". A locale whose decimal point is not "." leaves that point in the key.
QString datePart(TDateTime dateTime) {
    if (dateTime == 0) {
        return {};
    }
    QString text = fixedNotation(dateTime);
    text.replace(u'.', QLocale().decimalPoint());
    return text.mid(2).remove(u'.');
}

}  // namespace

QString CacheKey(const QString& fileName, TDateTime dateTime) {
    const QByteArray utf8 = fileName.toUtf8();
    return QString::number(nameHash(utf8)) + datePart(dateTime) + u'F' + QString::number(nameChecksum(utf8));
}

}  // namespace orvia
