#pragma once

#include <QString>
#include <stdexcept>

namespace orvia {

// A failed call of the audio mixer, with the message users and logs see:
// "Multimedia <category> Error <code> - <code's text> in <call>".
class EMMError : public std::runtime_error {
public:
    // The codes the mixer raises here; the others come from the mixer's table of texts.
    static constexpr int kUnspecified = 1;
    static constexpr int kBadDeviceId = 2;
    static constexpr int kNoDriver = 6;

    EMMError(int code, const QString& call);

    int code() const { return code_; }
    QString call() const { return call_; }

    // The text of a code: the system's codes 1 to 20, the mixer's 1024 to 1026, or "Unknown error".
    static QString codeText(int code);
    static QString message(int code, const QString& call);

private:
    int code_;
    QString call_;
};

}  // namespace orvia
