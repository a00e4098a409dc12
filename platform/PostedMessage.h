#pragma once

#include <QEvent>
#include <QObject>
#include <functional>
#include <map>
#include <optional>

namespace orvia {

// A numbered message a program posts to one of its own objects (2035 "load the
// next file", $07B6 "thumbnail ready", ...). Each number is its own event type;
// messages are delivered on the receiver's thread in the order they were posted.
class PostedMessage final : public QEvent {
public:
    PostedMessage(int number, qintptr wParam, qintptr lParam);

    int number() const { return number_; }
    qintptr wParam() const { return wParam_; }
    qintptr lParam() const { return lParam_; }

    static QEvent::Type eventType(int number);
    // The message number of `event`, when it is a posted message.
    static std::optional<int> numberOf(const QEvent* event);

    static constexpr int kHighestNumber = QEvent::MaxUser - QEvent::User;

private:
    int number_;
    qintptr wParam_;
    qintptr lParam_;
};

// Queues message `number` for `target`; returns at once.
void PostMessage(QObject* target, int number, qintptr wParam = 0, qintptr lParam = 0);

// An object whose posted messages go to handlers registered per number; messages
// without a handler are dropped.
class MessageTarget : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const PostedMessage&)>;

    explicit MessageTarget(QObject* parent = nullptr) : QObject(parent) {}
    void setHandler(int number, Handler handler);

protected:
    bool event(QEvent* event) override;

private:
    std::map<int, Handler> handlers_;
};

}  // namespace orvia
