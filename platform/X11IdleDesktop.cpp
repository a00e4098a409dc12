#include "platform/X11IdleDesktop.h"

#include "platform/PlatformLog.h"
#include "platform/XcbReply.h"

#include <xcb/res.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    const xcb_query_extension_reply_t* resources = xcb_get_extension_data(connection, &xcb_res_id);
    const bool canListResources = resources != nullptr && resources->present != 0;
    if (!canListResources) {
        qCInfo(lcUserIdle) << "the X server has no X-Resource extension: a program that suspends its screen saver "
                              "goes unseen";
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index) {
        xcb_screen_next(&screens);
    }
    return std::unique_ptr<X11IdleDesktop>(new X11IdleDesktop(connection, screens.data->root, canListResources));
}

X11IdleDesktop::X11IdleDesktop(xcb_connection_t* connection, quint32 root, bool canListResources)
    : connection_(connection), root_(root), canListResources_(canListResources) {}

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
    QString suspendedBy = serverSaverSuspendedBy();
    if (!suspendedBy.isEmpty()) {
        return suspendedBy;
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

QString X11IdleDesktop::serverSaverSuspendedBy() {
    const std::optional<quint32> client = suspendingClient();
    if (!client) {
        return {};
    }
    const QString program = clientProgram(*client);
    return program.isEmpty() ? QStringLiteral("a program suspends the X server's screen saver")
                             : QStringLiteral("%1 suspends the X server's screen saver").arg(program);
}

// A suspension shows neither in the screen-saver extension's query reply nor in the idle
// time, which goes on counting; the server only keeps a resource of the type
// "SaverSuspend" for each client that holds one, and the X-Resource extension lists those.
std::optional<quint32> X11IdleDesktop::suspendingClient() {
    if (!canListResources_) {
        return std::nullopt;
    }
    xcb_generic_error_t* error = nullptr;
    const auto clients =
        OwnedXcbReply(xcb_res_query_clients_reply(connection_, xcb_res_query_clients(connection_), &error), error);
    if (!clients) {
        return std::nullopt;
    }
    std::vector<xcb_res_query_client_resources_cookie_t> cookies;
    std::vector<quint32> clientBases;
    for (auto each = xcb_res_query_clients_clients_iterator(clients.get()); each.rem > 0; xcb_res_client_next(&each)) {
        clientBases.push_back(each.data->resource_base);
        cookies.push_back(xcb_res_query_client_resources(connection_, each.data->resource_base));
    }
    std::vector<XcbReplyPtr<xcb_res_query_client_resources_reply_t>> resources;
    for (const auto cookie : cookies) {
        resources.push_back(OwnedXcbReply(xcb_res_query_client_resources_reply(connection_, cookie, &error), error));
    }
    // The server names a resource type with an atom only once a client has listed it.
    const quint32 suspension = atom("SaverSuspend");
    if (suspension == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < resources.size(); ++index) {
        if (!resources[index]) {
            continue;
        }
        for (auto type = xcb_res_query_client_resources_types_iterator(resources[index].get()); type.rem > 0;
             xcb_res_type_next(&type)) {
            if (type.data->resource_type == suspension && type.data->count > 0) {
                return clientBases[index];
            }
        }
    }
    return std::nullopt;
}

// The name of the program behind a client on this machine, for the log; empty when the
// server cannot tell.
QString X11IdleDesktop::clientProgram(quint32 client) {
    xcb_res_client_id_spec_t spec{client, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_generic_error_t* error = nullptr;
    const auto ids = OwnedXcbReply(
        xcb_res_query_client_ids_reply(connection_, xcb_res_query_client_ids(connection_, 1, &spec), &error), error);
    if (!ids) {
        return {};
    }
    for (auto id = xcb_res_query_client_ids_ids_iterator(ids.get()); id.rem > 0; xcb_res_client_id_value_next(&id)) {
        if ((id.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
            xcb_res_client_id_value_value_length(id.data) == 1) {
            const quint32 pid = *xcb_res_client_id_value_value(id.data);
            QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
            const QString program =
                name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()).trimmed() : QString();
            return program.isEmpty() ? QStringLiteral("process %1").arg(pid)
                                     : QStringLiteral("%1 (process %2)").arg(program).arg(pid);
        }
    }
    return {};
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
