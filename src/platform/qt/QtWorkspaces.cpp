#include "platform/qt/QtWorkspaces.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/qt/QtXcb.h"

namespace zelpa::qt {
namespace {

// The desktop number that stands for all of them.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
// _NET_WM_STATE's actions, and the source of a request: a normal program.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kFromProgram = 1;

// The names the window manager protocol uses, asked of the X server once.
struct Atoms {
    xcb_connection_t* connection = nullptr;
    xcb_atom_t desktop = XCB_ATOM_NONE;         // _NET_WM_DESKTOP
    xcb_atom_t state = XCB_ATOM_NONE;           // _NET_WM_STATE
    xcb_atom_t sticky = XCB_ATOM_NONE;          // _NET_WM_STATE_STICKY
    xcb_atom_t currentDesktop = XCB_ATOM_NONE;  // _NET_CURRENT_DESKTOP
    bool complete() const {
        return desktop != XCB_ATOM_NONE && state != XCB_ATOM_NONE && sticky != XCB_ATOM_NONE &&
               currentDesktop != XCB_ATOM_NONE;
    }
};

const Atoms& atomsOf(xcb_connection_t* c) {
    static Atoms atoms;
    if (atoms.connection == c) return atoms;
    constexpr std::array<std::string_view, 4> names{"_NET_WM_DESKTOP", "_NET_WM_STATE",
                                                    "_NET_WM_STATE_STICKY", "_NET_CURRENT_DESKTOP"};
    std::array<xcb_intern_atom_cookie_t, 4> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        cookies[i] =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(names[i].size()), names[i].data());
    }
    std::array<xcb_atom_t, 4> found{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(c, cookies[i], nullptr));
        found[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    atoms = {c, found[0], found[1], found[2], found[3]};
    return atoms;
}

std::vector<std::uint32_t> property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type) {
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

void setProperty32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                   const std::vector<std::uint32_t>& values) {
    if (values.empty()) {
        xcb_delete_property(c, window, name);
        return;
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, name, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

void askWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window,
                      xcb_atom_t message, std::uint32_t first, std::uint32_t second) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = message;
    event.data.data32[0] = first;
    event.data.data32[1] = second;
    event.data.data32[2] = 0;
    event.data.data32[3] = kFromProgram;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// The root window of the screen `window` is on: the display's only one without asking the
// server (a note is shown with every other at the start, so a round trip each adds up),
// else the one the server names.
std::optional<xcb_window_t> rootOf(xcb_connection_t* c, xcb_window_t window) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    if (screens.rem == 1) return screens.data->root;
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry) return std::nullopt;
    return geometry->root;
}

}  // namespace

void showOnAllWorkspaces(QWidget& widget, bool all, bool mapped) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    // The window's own: a widget given new window flags keeps reporting the one it had
    // until it is shown.
    QWindow* handle = widget.windowHandle();
    if (!handle) {
        widget.winId();
        handle = widget.windowHandle();
    }
    if (!handle) return;
    const auto window = static_cast<xcb_window_t>(handle->winId());
    const Atoms& atoms = atomsOf(c);
    if (!atoms.complete()) return;
    const xcb_atom_t desktop = atoms.desktop;
    const xcb_atom_t state = atoms.state;
    const xcb_atom_t sticky = atoms.sticky;

    if (mapped) {
        const std::optional<xcb_window_t> root = rootOf(c, window);
        if (!root) return;
        std::uint32_t to = kAllDesktops;
        if (!all) {
            const std::vector<std::uint32_t> current =
                property32(c, *root, atoms.currentDesktop, XCB_ATOM_CARDINAL);
            to = current.empty() ? 0 : current.front();
        }
        askWindowManager(c, *root, window, desktop, to, kFromProgram);
        askWindowManager(c, *root, window, state, all ? kStateAdd : kStateRemove, sticky);
    } else {
        // A window not yet mapped says it itself; the toolkit adds its own states to the
        // ones it finds on the window as it maps it.
        std::vector<std::uint32_t> states = property32(c, window, state, XCB_ATOM_ATOM);
        std::erase(states, sticky);
        if (all) states.push_back(sticky);
        setProperty32(c, window, state, XCB_ATOM_ATOM, states);
        if (all) {
            setProperty32(c, window, desktop, XCB_ATOM_CARDINAL, {kAllDesktops});
        } else if (property32(c, window, desktop, XCB_ATOM_CARDINAL) ==
                   std::vector<std::uint32_t>{kAllDesktops}) {
            xcb_delete_property(c, window, desktop);
        }
    }
    xcb_flush(c);
}

}  // namespace zelpa::qt
