#pragma once

#include <QSize>
#include <QtGlobal>

struct xcb_connection_t;

namespace orvia {

// Another program's X11 window, as the X server sees it right now.
class ForeignX11Window {
public:
    enum class State { Gone, Hidden, Visible };

    ForeignX11Window(xcb_connection_t* connection, quint32 window);

    quint32 id() const { return window_; }
    State state() const;
    // Empty when the window is gone.
    QSize size() const;

private:
    xcb_connection_t* connection_;
    quint32 window_;
};

}  // namespace orvia
