#include "saver/startup/ForeignX11Window.h"

#include <xcb/xcb.h>
#include <cstdlib>
#include <memory>

namespace orvia {

namespace {

// xcb hands out replies that the caller frees with free().
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Takes the reply and drops the error, if any: a window that is gone is an
// answer here, not a fault to report through the toolkit's error log.
template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply, xcb_generic_error_t* error) {
    std::free(error);
    return ReplyPtr<Reply>(reply, &std::free);
}

}  // namespace

ForeignX11Window::ForeignX11Window(xcb_connection_t* connection, quint32 window)
    : connection_(connection), window_(window) {}

ForeignX11Window::State ForeignX11Window::state() const {
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window_), &error);
    const auto attributes = owned(reply, error);
    if (!attributes) {
        return State::Gone;
    }
    return attributes->map_state == XCB_MAP_STATE_VIEWABLE ? State::Visible : State::Hidden;
}

QSize ForeignX11Window::size() const {
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), &error);
    const auto geometry = owned(reply, error);
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

}  // namespace orvia
