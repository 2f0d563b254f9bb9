#pragma once

// A form's main menu as a QMenuBar along the window's top edge, with the form's controls
// on a client area below it that follows the window's size.
// Implements: the top-level items and their menus (captions, "&" letters, shortcut texts,
// check marks, enabled states, separators); choosing an item runs its click in the model.
// The shortcut keys themselves are the model's, as for the popup menus.
// Not yet: items shown or hidden while their menu is open.

class QWidget;

namespace zelpa::ui {
class MainMenu;
}

namespace zelpa::qt {

class QtToolkit;

// Puts the menu bar on `window` and returns the client area the controls go on.
QWidget* attachMenuBar(QtToolkit& toolkit, ui::MainMenu& menu, QWidget* window);

}  // namespace zelpa::qt
