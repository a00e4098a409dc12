#pragma once

#include "platform/IdleTimeSource.h"

#include <functional>
#include <memory>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;

namespace orvia {

// The idle time a Wayland compositor tells through the ext-idle-notify-v1 protocol (wlroots
// compositors, KDE's KWin and others). The protocol only says when the user has been idle
// for a given time and when input came again, so the source asks to hear after a short
// idle time and counts on from that moment. The compositor holds the message back while a
// program inhibits idleness through Wayland, which keeps the screen saver away as well.
class WaylandIdleTime final : public IdleTimeSource {
public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    // How long the user has been idle when the compositor first says so.
    static constexpr quint32 kNoticeAfterMs = 1000;

    // Nothing when there is no Wayland display (WAYLAND_DISPLAY) or its compositor does not
    // offer the protocol and a seat.
    static std::unique_ptr<WaylandIdleTime> Open(Clock clock);
    ~WaylandIdleTime() override;
    WaylandIdleTime(const WaylandIdleTime&) = delete;
    WaylandIdleTime& operator=(const WaylandIdleTime&) = delete;

    QString name() const override;
    std::optional<qint64> idleMilliseconds() override;
    bool connected() const override;

private:
    struct Globals;

    WaylandIdleTime(wl_display* display, Clock clock);
    bool bind();
    void readEvents();
    static void Idled(void* data, ext_idle_notification_v1* notification);
    static void Resumed(void* data, ext_idle_notification_v1* notification);

    wl_display* display_;
    Clock clock_;
    std::unique_ptr<Globals> globals_;
    ext_idle_notification_v1* notification_ = nullptr;
    std::unique_ptr<QSocketNotifier> readable_;
    // When the compositor said the user went idle; nothing while the user is active.
    std::optional<qint64> idledAt_;
};

}  // namespace orvia
