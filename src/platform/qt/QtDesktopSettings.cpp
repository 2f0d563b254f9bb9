/*
 * Finds the settings list that the desktop's XSETTINGS manager publishes on the X display and has
 * it judged for event sounds. The screen number gives a selection name, the selection's owner is
 * the manager's window, and a property of that window holds the bytes. Each step waits for the
 * server's reply, and a missing connection, owner or property gives an empty string. Nothing is
 * cached, so each call sees the current settings.
 */
#include "platform/qt/QtDesktopSettings.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QGuiApplication>

#include "platform/qt/QtXcb.h"
#include "platform/system/DesktopSettings.h"

namespace zelpa::qt {
namespace {

// The 0 lets the server create an atom for a name it does not know yet, so XCB_ATOM_NONE here
// means that the request itself failed.
xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

std::string desktopSettingsProperty() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return {};
    // The manager owns the selection "_XSETTINGS_S<screen>" and keeps the settings on the
    // window that owns it.
    const std::string screen =
        std::to_string(std::max(0, std::atoi(qEnvironmentVariable("DISPLAY")
                                                 .section(QLatin1Char('.'), 1, 1)
                                                 .toLatin1()
                                                 .constData())));
    // DISPLAY ":0.1" gives "_XSETTINGS_S1"; ":0" has no screen part, which reads as 0 and gives
    // "_XSETTINGS_S0".
    const xcb_atom_t selection = atom(connection, "_XSETTINGS_S" + screen);
    const xcb_atom_t settings = atom(connection, "_XSETTINGS_SETTINGS");
    if (selection == XCB_ATOM_NONE || settings == XCB_ATOM_NONE) return {};
    const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) return {};
    // The whole property at once: a settings list is a few kilobytes.
    const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, owner->owner, settings, settings, 0, 65536),
        nullptr));
    // A property that does not exist comes back with format 0, so this test covers it too.
    if (!property || property->format != 8) return {};
    // The list is binary and can hold zero bytes, so its length is passed explicitly.
    return {static_cast<const char*>(xcb_get_property_value(property.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(property.get()))};
}

bool desktopAllowsEventSounds() {
    return desktopsettings::eventSoundsAllowed(desktopSettingsProperty());
}

}  // namespace zelpa::qt
