#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

struct wl_client;
struct wl_display;
struct wl_resource;

namespace orvia::test {

// A Wayland compositor of the test's own, running on a thread of its own: it offers a seat
// and, when asked to, the idle notifier of ext-idle-notify-v1, and tells the notifications
// it handed out that the user went idle or came back when the test says so. Its socket is
// made in XDG_RUNTIME_DIR.
class IdleCompositor {
public:
    explicit IdleCompositor(bool offersIdleNotifier);
    ~IdleCompositor();
    IdleCompositor(const IdleCompositor&) = delete;
    IdleCompositor& operator=(const IdleCompositor&) = delete;

    // The name for WAYLAND_DISPLAY; empty when no socket could be made.
    QString socketName() const { return socketName_; }
    // The idle time the last notification asked for, in milliseconds; 0 before any.
    unsigned requestedTimeoutMs() const { return requestedTimeoutMs_; }

    void userWentIdle() { pending_ = Pending::Idled; }
    void userCameBack() { pending_ = Pending::Resumed; }
    // Ends the compositor: its clients' connections close.
    void end();

private:
    enum class Pending { Nothing, Idled, Resumed };

    void run();
    void sendToNotifications(Pending event);
    static void BindSeat(wl_client* client, void* data, uint32_t version, uint32_t id);
    static void BindNotifier(wl_client* client, void* data, uint32_t version, uint32_t id);
    static void GetNotification(wl_client* client, wl_resource* notifier, uint32_t id, uint32_t timeout,
                                wl_resource* seat);
    static void NotificationGone(wl_resource* notification);
    static void Destroy(wl_client* client, wl_resource* resource);

    wl_display* display_;
    QString socketName_;
    std::atomic<Pending> pending_{Pending::Nothing};
    std::atomic<unsigned> requestedTimeoutMs_{0};
    std::atomic<bool> running_{true};
    // Touched only on the compositor's thread.
    std::vector<wl_resource*> notifications_;
    std::thread thread_;
};

}  // namespace orvia::test
