#include "platform/PostedMessage.h"

#include "platform/PlatformLog.h"

#include <QCoreApplication>

namespace orvia {

PostedMessage::PostedMessage(int number, qintptr wParam, qintptr lParam)
    : QEvent(eventType(number)), number_(number), wParam_(wParam), lParam_(lParam) {}

QEvent::Type PostedMessage::eventType(int number) {
    Q_ASSERT(number >= 0 && number <= kHighestNumber);
    return static_cast<QEvent::Type>(QEvent::User + number);
}

std::optional<int> PostedMessage::numberOf(const QEvent* event) {
    if (const auto* message = dynamic_cast<const PostedMessage*>(event)) {
        return message->number();
    }
    return std::nullopt;
}

void PostMessage(QObject* target, int number, qintptr wParam, qintptr lParam) {
    if (number < 0 || number > PostedMessage::kHighestNumber) {
        qCWarning(lcMessages) << "message number out of range:" << number;
        return;
    }
    QCoreApplication::postEvent(target, new PostedMessage(number, wParam, lParam));
}

void MessageTarget::setHandler(int number, Handler handler) {
    handlers_[number] = std::move(handler);
}

bool MessageTarget::event(QEvent* event) {
    const auto number = PostedMessage::numberOf(event);
    if (!number) {
        return QObject::event(event);
    }
    if (const auto handler = handlers_.find(*number); handler != handlers_.end()) {
        handler->second(static_cast<const PostedMessage&>(*event));
    }
    return true;
}

}  // namespace orvia
