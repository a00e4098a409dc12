#include "saver/media/MediaTimeText.h"

namespace orvia {

QString MediaTimeText::format(qint64 milliseconds, bool verbose) {
    const qint64 totalSeconds = qMax<qint64>(0, milliseconds) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 % 60;
    const qint64 seconds = totalSeconds % 60;
    const QString hourMark = verbose ? QStringLiteral("h") : QString();
    const QString minuteMark = verbose ? QStringLiteral("m") : QString();
    const QString secondMark = verbose ? QStringLiteral("s") : QString();
    const QString secondText = QStringLiteral("%1%2").arg(seconds, 2, 10, QLatin1Char('0')).arg(secondMark);
    if (hours == 0)
        return QStringLiteral("%1%2:%3").arg(minutes).arg(minuteMark, secondText);
    return QStringLiteral("%1%2:%3%4:%5")
        .arg(hours)
        .arg(hourMark)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(minuteMark, secondText);
}

QString MediaTimeText::span(qint64 position, qint64 length, bool verbose) {
    return format(position, verbose) + QStringLiteral(" / ") + format(length, verbose);
}

}  // namespace orvia
