#include "tests/platform/IdleCompositor.h"

#include <wayland-server.h>
#include <algorithm>

#include "ext-idle-notify-v1-server-protocol.h"

namespace orvia::test {

IdleCompositor::IdleCompositor(bool offersIdleNotifier) : display_(wl_display_create()) {
    if (const char* name = wl_display_add_socket_auto(display_)) {
        socketName_ = QString::fromUtf8(name);
    }
    wl_global_create(display_, &wl_seat_interface, 1, this, &IdleCompositor::BindSeat);
    if (offersIdleNotifier) {
        wl_global_create(display_, &ext_idle_notifier_v1_interface, 1, this, &IdleCompositor::BindNotifier);
    }
    thread_ = std::thread([this] { run(); });
}

IdleCompositor::~IdleCompositor() {
    end();
}

void IdleCompositor::end() {
    if (!thread_.joinable()) {
        return;
    }
    running_ = false;
    thread_.join();
    wl_display_destroy_clients(display_);
    wl_display_destroy(display_);
}

// libwayland-server is not thread-safe: every call into it happens here.
void IdleCompositor::run() {
    wl_event_loop* loop = wl_display_get_event_loop(display_);
    while (running_) {
        wl_event_loop_dispatch(loop, 10);
        sendToNotifications(pending_.exchange(Pending::Nothing));
        wl_display_flush_clients(display_);
    }
}

void IdleCompositor::sendToNotifications(Pending event) {
    for (wl_resource* notification : notifications_) {
        if (event == Pending::Idled) {
            ext_idle_notification_v1_send_idled(notification);
        } else if (event == Pending::Resumed) {
            ext_idle_notification_v1_send_resumed(notification);
        }
    }
}

// The idle source sends no request to its seat.
void IdleCompositor::BindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
    wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
}

void IdleCompositor::BindNotifier(wl_client* client, void* data, uint32_t version, uint32_t id) {
    static const struct ext_idle_notifier_v1_interface requests = {&IdleCompositor::Destroy,
                                                                   &IdleCompositor::GetNotification};
    wl_resource* notifier = wl_resource_create(client, &ext_idle_notifier_v1_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(notifier, &requests, data, nullptr);
}

void IdleCompositor::GetNotification(wl_client* client, wl_resource* notifier, uint32_t id, uint32_t timeout,
                                     wl_resource*) {
    static const struct ext_idle_notification_v1_interface requests = {&IdleCompositor::Destroy};
    auto* self = static_cast<IdleCompositor*>(wl_resource_get_user_data(notifier));
    wl_resource* notification =
        wl_resource_create(client, &ext_idle_notification_v1_interface, wl_resource_get_version(notifier), id);
    wl_resource_set_implementation(notification, &requests, self, &IdleCompositor::NotificationGone);
    self->notifications_.push_back(notification);
    self->requestedTimeoutMs_ = timeout;
}

void IdleCompositor::NotificationGone(wl_resource* notification) {
    auto* self = static_cast<IdleCompositor*>(wl_resource_get_user_data(notification));
    std::erase(self->notifications_, notification);
}

void IdleCompositor::Destroy(wl_client*, wl_resource* resource) {
    wl_resource_destroy(resource);
}

}  // namespace orvia::test
