#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The desktop's settings as its settings manager publishes them to X clients (the
// XSETTINGS property of the manager's window: a byte-order mark, a serial, then each
// setting's type, name, and integer, string or colour value).
namespace zelpa::desktopsettings {

// The integer setting of that name ("Net/EnableEventSounds") in a property's bytes;
// nothing when the property does not hold it, holds it with another type, or is cut
// short or malformed before it.
std::optional<std::int32_t> integerSetting(std::string_view property, std::string_view name);

// Whether the desktop lets programs play event sounds, from the settings property;
// empty bytes (no settings manager) and a property without the setting allow them.
bool eventSoundsAllowed(std::string_view property);

}  // namespace zelpa::desktopsettings
