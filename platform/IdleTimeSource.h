#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace orvia {

// How long the user has left the keyboard and the pointer alone, as the desktop measures it.
class IdleTimeSource {
public:
    virtual ~IdleTimeSource() = default;

    // Where the time comes from, for the log.
    virtual QString name() const = 0;
    // Milliseconds since the user's last input; nothing when it cannot be read now.
    virtual std::optional<qint64> idleMilliseconds() = 0;
    // False once the desktop has gone for good (the X server or the session bus closed
    // the connection): the session is over.
    virtual bool connected() const = 0;
};

}  // namespace orvia
