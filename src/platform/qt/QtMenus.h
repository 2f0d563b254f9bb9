#pragma once

// Popup menus built from the model's items.
// Implements: captions with their "&" letters, separators, submenus, check marks, enabled
// state and the shortcut text; choosing an item runs its click in the model (the
// shortcut keys themselves are the model's, not QActions').
// Not yet: owner-drawn items. The main menu bar is QtMenuBarPeer.

#include <map>
#include <vector>

#include <QAction>
#include <QMenu>

#include "platform/ui/Menu.h"

namespace zelpa::qt {

// Fills a QMenu with menu items: captions with their "&" accelerators, the shortcut shown
// beside the caption, check marks, enabled states, "-" separators and submenus. The
// actions carry no shortcut of their own: the form's menus already answer shortcut keys.
// `actions` learns which item each action stands for.
void buildMenu(QMenu& menu, const std::vector<ui::MenuItem*>& items,
               std::map<const QAction*, ui::MenuItem*>& actions);

}  // namespace zelpa::qt
