#pragma once

#include <QString>
#include <stdexcept>

namespace orvia {

// The error a routine raises when the caller is expected to catch it close by and
// turn it into a message box or a log line. The text is the user-facing message.
class OrviaError : public std::runtime_error {
public:
    explicit OrviaError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

}  // namespace orvia
