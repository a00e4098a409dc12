#include "common/DateTime.h"

#include <cmath>

namespace orvia {

namespace {

constexpr qint64 kMillisecondsPerDay = 24LL * 60 * 60 * 1000;

// Day 0 of TDateTime. Only the date counts: a local QDateTime would look up the time
// zone on every conversion, and a folder listing converts every file's date.
QDate epochDate() {
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

}  // namespace

TDateTime DateTimeFromQt(const QDateTime& dateTime) {
    if (!dateTime.isValid()) {
        return 0;
    }
    // Wall-clock fields, not elapsed seconds: a summer-time date keeps its clock time.
    const QDateTime local = dateTime.toLocalTime();
    const qint64 days = epochDate().daysTo(local.date());
    const double dayFraction = local.time().msecsSinceStartOfDay() / double(kMillisecondsPerDay);
    return double(days) + (days < 0 ? -dayFraction : dayFraction);
}

QDateTime QtFromDateTime(TDateTime dateTime) {
    const double wholeDays = std::trunc(dateTime);
    const double fraction = std::abs(dateTime - wholeDays);
    const auto msecs = static_cast<int>(std::llround(fraction * double(kMillisecondsPerDay)));
    const QDate date = epochDate().addDays(static_cast<qint64>(wholeDays));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(0).addMSecs(msecs), Qt::LocalTime);
}

}  // namespace orvia
