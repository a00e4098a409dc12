#pragma once

#include <QString>

namespace orvia {

// The time texts of the multimedia panel, from milliseconds.
class MediaTimeText {
public:
    // Hours only when there are any; minutes two digits after hours, otherwise as they are;
    // seconds always two digits. Plain: "1:05:09", "5:09"; verbose: "1h:05m:09s", "5m:09s".
    static QString format(qint64 milliseconds, bool verbose);

    // "position / length", both in the same form.
    static QString span(qint64 position, qint64 length, bool verbose);
};

}  // namespace orvia
