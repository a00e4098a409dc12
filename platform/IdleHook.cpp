#include "platform/IdleHook.h"

#include "platform/PlatformLog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace orvia {

namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

IdleHook::IdleHook(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {
    auto* dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleHook::queueBecameEmpty);
}

void IdleHook::PrepareEventDispatcher() {
    // The GLib dispatcher announces "about to block" before every iteration, even
    // with events waiting; the plain Unix dispatcher does so only when its queue is
    // empty, which is what idle handling means.
    qputenv("QT_NO_GLIB", "1");
}

void IdleHook::queueBecameEmpty() {
    if (running_) {
        return;
    }
    running_ = true;
    bool done = true;
    try {
        done = handler_();
    } catch (const std::exception& error) {
        qCWarning(lcIdle) << "idle handler failed:" << error.what();
    }
    running_ = false;
    if (!done && !wakePending_) {
        wakePending_ = true;
        QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
    }
}

bool IdleHook::event(QEvent* event) {
    if (event->type() == kWakeEvent) {
        wakePending_ = false;
        return true;
    }
    return QObject::event(event);
}

}  // namespace orvia
