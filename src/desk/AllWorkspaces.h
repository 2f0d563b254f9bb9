#pragma once

#include "platform/ui/Menu.h"
#include "store/Settings.h"

namespace zelpa {

class DeskWindow;

// The notes and the desk on every workspace of the window manager, as the desk is an icon
// of the desktop itself: the option of the desk's option menu and the setting it keeps.
namespace allworkspaces {

// Whether the settings put the notes and the desk on every workspace.
bool wanted(const DeskSettings& settings);
// The desk, the option's menu item and every pasted note follow the settings.
void apply(DeskWindow& desk, ui::MenuItem& item);
// The option's menu item: the option turned over and applied at once.
void toggle(DeskWindow& desk, ui::MenuItem& item);

}  // namespace allworkspaces
}  // namespace zelpa
