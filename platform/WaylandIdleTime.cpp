#include "platform/WaylandIdleTime.h"

#include "platform/PlatformLog.h"

#include <poll.h>
#include <wayland-client.h>
#include <QSocketNotifier>
#include <cstring>

#include "ext-idle-notify-v1-client-protocol.h"

namespace orvia {

struct WaylandIdleTime::Globals {
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;

    ~Globals() {
        if (notifier != nullptr) {
            ext_idle_notifier_v1_destroy(notifier);
        }
        if (seat != nullptr) {
            wl_seat_destroy(seat);
        }
        if (registry != nullptr) {
            wl_registry_destroy(registry);
        }
    }

    static void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
        auto* globals = static_cast<Globals*>(data);
        if (globals->notifier == nullptr && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
            globals->notifier = static_cast<ext_idle_notifier_v1*>(
                wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
        } else if (globals->seat == nullptr && std::strcmp(interface, wl_seat_interface.name) == 0) {
            globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
    }

    static void Removed(void*, wl_registry*, uint32_t) {}
};

std::unique_ptr<WaylandIdleTime> WaylandIdleTime::Open(Clock clock) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return nullptr;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        qCInfo(lcUserIdle) << "no Wayland compositor answers at" << qEnvironmentVariable("WAYLAND_DISPLAY");
        return nullptr;
    }
    std::unique_ptr<WaylandIdleTime> source(new WaylandIdleTime(display, std::move(clock)));
    return source->bind() ? std::move(source) : nullptr;
}

WaylandIdleTime::WaylandIdleTime(wl_display* display, Clock clock)
    : display_(display), clock_(std::move(clock)), globals_(std::make_unique<Globals>()) {}

WaylandIdleTime::~WaylandIdleTime() {
    readable_.reset();
    if (notification_ != nullptr) {
        ext_idle_notification_v1_destroy(notification_);
    }
    globals_.reset();
    wl_display_disconnect(display_);
}

// Asks to hear when the user has been idle for a moment, and reads the compositor's
// messages as they come, so that the moment is taken when it is said.
bool WaylandIdleTime::bind() {
    static const wl_registry_listener registryListener = {&Globals::Announced, &Globals::Removed};
    globals_->registry = wl_display_get_registry(display_);
    wl_registry_add_listener(globals_->registry, &registryListener, globals_.get());
    if (wl_display_roundtrip(display_) < 0 || globals_->notifier == nullptr || globals_->seat == nullptr) {
        qCInfo(lcUserIdle) << "the Wayland compositor offers no idle notifications (ext_idle_notifier_v1) or no seat";
        return false;
    }
    static const ext_idle_notification_v1_listener listener = {&WaylandIdleTime::Idled, &WaylandIdleTime::Resumed};
    notification_ = ext_idle_notifier_v1_get_idle_notification(globals_->notifier, kNoticeAfterMs, globals_->seat);
    ext_idle_notification_v1_add_listener(notification_, &listener, this);
    wl_display_flush(display_);
    readable_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    return true;
}

QString WaylandIdleTime::name() const {
    return QStringLiteral("the Wayland compositor's idle notifications");
}

std::optional<qint64> WaylandIdleTime::idleMilliseconds() {
    readEvents();
    if (!connected()) {
        return std::nullopt;
    }
    return idledAt_ ? clock_() - *idledAt_ + kNoticeAfterMs : 0;
}

bool WaylandIdleTime::connected() const {
    return wl_display_get_error(display_) == 0;
}

// Never blocks: reads what the compositor has sent so far.
void WaylandIdleTime::readEvents() {
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) {
            return;
        }
    }
    wl_display_flush(display_);
    pollfd incoming{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&incoming, 1, 0) > 0) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
    wl_display_dispatch_pending(display_);
    if (!connected() && readable_ && readable_->isEnabled()) {
        qCInfo(lcUserIdle) << "the Wayland compositor closed its connection";
        readable_->setEnabled(false);
    }
}

void WaylandIdleTime::Idled(void* data, ext_idle_notification_v1*) {
    auto* self = static_cast<WaylandIdleTime*>(data);
    self->idledAt_ = self->clock_();
}

void WaylandIdleTime::Resumed(void* data, ext_idle_notification_v1*) {
    static_cast<WaylandIdleTime*>(data)->idledAt_.reset();
}

}  // namespace orvia
