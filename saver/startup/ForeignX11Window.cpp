#include "saver/startup/ForeignX11Window.h"

#include "platform/XcbReply.h"

#include <xcb/xcb.h>

namespace orvia {

ForeignX11Window::ForeignX11Window(xcb_connection_t* connection, quint32 window)
    : connection_(connection), window_(window) {}

ForeignX11Window::State ForeignX11Window::state() const {
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window_), &error);
    const auto attributes = OwnedXcbReply(reply, error);
    if (!attributes) {
        return State::Gone;
    }
    return attributes->map_state == XCB_MAP_STATE_VIEWABLE ? State::Visible : State::Hidden;
}

QSize ForeignX11Window::size() const {
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), &error);
    const auto geometry = OwnedXcbReply(reply, error);
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

}  // namespace orvia
