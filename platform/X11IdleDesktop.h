#pragma once

#include "platform/IdleInhibitor.h"
#include "platform/IdleTimeSource.h"

#include <memory>

struct xcb_connection_t;

namespace orvia {

// The X server's view of the user's idleness, through its screen-saver extension: the
// time since the last input, and three reasons not to start a screen saver: the server's
// own screen saver switched off ("xset s off") or suspended by a program
// (XScreenSaverSuspend, as games and video players call it), and a full-screen window
// holding the focus (_NET_ACTIVE_WINDOW with _NET_WM_STATE_FULLSCREEN, as window managers
// publish them).
class X11IdleDesktop final : public IdleTimeSource, public IdleInhibitor {
public:
    // Nothing when there is no X display or it lacks the screen-saver extension.
    static std::unique_ptr<X11IdleDesktop> Open();
    ~X11IdleDesktop() override;
    X11IdleDesktop(const X11IdleDesktop&) = delete;
    X11IdleDesktop& operator=(const X11IdleDesktop&) = delete;

    QString name() const override;
    std::optional<qint64> idleMilliseconds() override;
    bool connected() const override;
    QString inhibitedBy() override;

private:
    X11IdleDesktop(xcb_connection_t* connection, quint32 root, bool canListResources);

    bool serverSaverDisabled();
    QString serverSaverSuspendedBy();
    std::optional<quint32> suspendingClient();
    QString clientProgram(quint32 client);
    bool fullScreenWindowFocused();
    quint32 atom(const char* name);

    xcb_connection_t* connection_;
    quint32 root_;
    bool canListResources_;
};

}  // namespace orvia
