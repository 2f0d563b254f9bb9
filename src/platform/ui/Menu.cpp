/*
 * Builds a form's menus as trees, and finds and runs their items. Items and menus enter themselves
 * in their parent's, menu's or form's list as plain pointers, and item changes reach the peer
 * through the menu.
 */
#include "platform/ui/Menu.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa::ui {

MenuItem::MenuItem(Menu& menu, std::string caption, ShortCut shortCut)
    : menu_(menu), caption_(std::move(caption)), shortCut_(shortCut) {
    menu_.items_.push_back(this);
}

MenuItem::MenuItem(MenuItem& parent, std::string caption, ShortCut shortCut)
    : menu_(parent.menu_), parent_(&parent), caption_(std::move(caption)), shortCut_(shortCut) {
    parent.items_.push_back(this);
}

void MenuItem::changed() {
    menu_.itemChanged();
}

void MenuItem::setCaption(std::string c) {
    caption_ = std::move(c);
    changed();
}

void MenuItem::setChecked(bool v) {
    checked_ = v;
    changed();
}

void MenuItem::setEnabled(bool v) {
    enabled_ = v;
    changed();
}

void MenuItem::setVisible(bool v) {
    visible_ = v;
    changed();
}

void MenuItem::click() {
    // A disabled ancestor blocks the click too; visibility is not checked here, unlike in
    // findShortCut.
    for (MenuItem* i = this; i; i = i->parent_) {
        if (!i->enabled_) return;
    }
    if (OnClick) OnClick();
}

MenuItem* MenuItem::findShortCut(const ShortCut& s) {
    // A disabled or hidden item takes its whole submenu out of the search.
    if (!enabled_ || !visible_) return nullptr;
    if (!shortCut_.empty() && shortCut_ == s) return this;
    // Depth first in the order added, so the first of two items with one shortcut wins.
    for (MenuItem* child : items_) {
        if (MenuItem* found = child->findShortCut(s)) return found;
    }
    return nullptr;
}

Menu::Menu(Form& owner) : owner_(owner) {
    owner_.addMenu(this);
}

Menu::~Menu() {
    owner_.removeMenu(this);
}

MenuItem* Menu::findShortCut(const ShortCut& s) {
    for (MenuItem* item : items_) {
        if (MenuItem* found = item->findShortCut(s)) return found;
    }
    return nullptr;
}

void PopupMenu::popup(int x, int y) {
    // Runs before the menu shows, so the handler can still update its items.
    if (OnPopup) OnPopup();
    owner().toolkit().popup(*this, x, y);
}

}  // namespace zelpa::ui
