// saver_suspender: suspends the X server's screen saver as a game or a video player does
// (XScreenSaverSuspend), says "suspended" once the server has the request, and holds the
// suspension until its standard input closes.
#include <xcb/screensaver.h>
#include <xcb/xcb.h>
#include <cstdio>
#include <cstdlib>

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("no X display\n", stderr);
        return 1;
    }
    const xcb_void_cookie_t suspend = xcb_screensaver_suspend_checked(connection, 1);
    if (xcb_generic_error_t* error = xcb_request_check(connection, suspend)) {
        std::free(error);
        std::fputs("the X server refused the suspension\n", stderr);
        return 1;
    }
    std::puts("suspended");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    xcb_disconnect(connection);
    return 0;
}
