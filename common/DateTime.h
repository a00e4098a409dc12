#pragma once

#include <QDateTime>

namespace orvia {

// A point in local wall-clock time as days since 30 December 1899, the fraction
// being the time of day. This is the form the caches and lists store, and 0 means
// "no date".
using TDateTime = double;

TDateTime DateTimeFromQt(const QDateTime& dateTime);
QDateTime QtFromDateTime(TDateTime dateTime);

}  // namespace orvia
