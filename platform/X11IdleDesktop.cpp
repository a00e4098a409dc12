#include "platform/X11IdleDesktop.h"

#include "platform/PlatformLog.h"
#include "platform/XcbReply.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orvia {

std::unique_ptr<X11IdleDesktop> X11IdleDesktop::Open() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (extension == nullptr || extension->present == 0) {
        qCInfo(lcUserIdle) << "the X server has no screen-saver extension";
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index) {
        xcb_screen_next(&screens);
    }
    return std::unique_ptr<X11IdleDesktop>(new X11IdleDesktop(connection, screens.data->root));
}

X11IdleDesktop::X11IdleDesktop(xcb_connection_t* connection, quint32 root) : connection_(connection), root_(root) {}

X11IdleDesktop::~X11IdleDesktop() {
    xcb_disconnect(connection_);
}

QString X11IdleDesktop::name() const {
    return QStringLiteral("the X server's screen-saver extension");
}

std::optional<qint64> X11IdleDesktop::idleMilliseconds() {
    xcb_generic_error_t* error = nullptr;
    const auto info = OwnedXcbReply(
        xcb_screensaver_query_info_reply(connection_, xcb_screensaver_query_info(connection_, root_), &error), error);
    if (!info) {
        return std::nullopt;
    }
    return info->ms_since_user_input;
}

bool X11IdleDesktop::connected() const {
    return xcb_connection_has_error(connection_) == 0;
}

QString X11IdleDesktop::inhibitedBy() {
    if (serverSaverDisabled()) {
        return QStringLiteral("the X server's screen saver is switched off");
    }
    if (fullScreenWindowFocused()) {
        return QStringLiteral("a full-screen window has the focus");
    }
    return {};
}

bool X11IdleDesktop::serverSaverDisabled() {
    xcb_generic_error_t* error = nullptr;
    const auto info = OwnedXcbReply(
        xcb_screensaver_query_info_reply(connection_, xcb_screensaver_query_info(connection_, root_), &error), error);
    return info && info->state == XCB_SCREENSAVER_STATE_DISABLED;
}

bool X11IdleDesktop::fullScreenWindowFocused() {
    xcb_generic_error_t* error = nullptr;
    const auto active = OwnedXcbReply(
        xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, root_, atom("_NET_ACTIVE_WINDOW"), XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
            &error),
        error);
    if (!active || active->format != 32 ||
        xcb_get_property_value_length(active.get()) < static_cast<int>(sizeof(xcb_window_t))) {
        return false;
    }
    const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
    if (window == XCB_WINDOW_NONE) {
        return false;
    }
    constexpr uint32_t kMaxStates = 64;
    const auto states = OwnedXcbReply(
        xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, kMaxStates),
            &error),
        error);
    if (!states) {
        return false;
    }
    const xcb_atom_t fullScreen = atom("_NET_WM_STATE_FULLSCREEN");
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(states.get()));
    const int count = xcb_get_property_value_length(states.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return fullScreen != XCB_ATOM_NONE && std::find(values, values + count, fullScreen) != values + count;
}

quint32 X11IdleDesktop::atom(const char* name) {
    xcb_generic_error_t* error = nullptr;
    const auto reply = OwnedXcbReply(
        xcb_intern_atom_reply(connection_,
                              xcb_intern_atom(connection_, 1, static_cast<uint16_t>(std::strlen(name)), name), &error),
        error);
    return reply ? reply->atom : quint32{XCB_ATOM_NONE};
}

}  // namespace orvia
