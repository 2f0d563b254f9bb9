#pragma once

#include <string>

namespace zelpa::qt {

// The bytes of the desktop settings manager's XSETTINGS property for the application's
// screen, read now; empty where there is no X display or no manager.
std::string desktopSettingsProperty();

// Whether the desktop lets programs play event sounds now.
bool desktopAllowsEventSounds();

}  // namespace zelpa::qt
