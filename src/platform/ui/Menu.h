#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Types.h"

namespace zelpa::ui {

class Form;
class Menu;

// A menu item: caption (with "&" before its accelerator letter), shortcut, check mark,
// enabled state and submenu items.
class MenuItem {
public:
    MenuItem(Menu& menu, std::string caption, ShortCut shortCut = {});
    MenuItem(MenuItem& parent, std::string caption, ShortCut shortCut = {});
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    ShortCut shortCut() const { return shortCut_; }
    bool checked() const { return checked_; }
    void setChecked(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool isSeparator() const { return caption_ == "-"; }
    const std::vector<MenuItem*>& items() const { return items_; }
    MenuItem* parent() const { return parent_; }

    std::function<void()> OnClick;
    // Runs OnClick when the item and every item above it are enabled.
    void click();
    // The enabled, visible item below this one (or this one) with the shortcut.
    MenuItem* findShortCut(const ShortCut& s);

private:
    void changed();
    Menu& menu_;
    MenuItem* parent_ = nullptr;
    std::string caption_;
    ShortCut shortCut_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::vector<MenuItem*> items_;
};

// A menu of a form: its items' shortcuts work on the form's key downs.
class Menu {
public:
    explicit Menu(Form& owner);
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    Form& owner() const { return owner_; }
    const std::vector<MenuItem*>& items() const { return items_; }
    MenuItem* findShortCut(const ShortCut& s);

    ControlPeer* peer() const { return peer_; }
    void setPeer(ControlPeer* p) { peer_ = p; }
    void itemChanged() {
        if (peer_) peer_->changed(Aspect::Content);
    }

private:
    friend class MenuItem;
    Form& owner_;
    std::vector<MenuItem*> items_;
    ControlPeer* peer_ = nullptr;
};

// A form's menu bar along its top edge; the form's controls lie below it.
class MainMenu : public Menu {
public:
    using Menu::Menu;
    // The bar's height in pixels: the backend draws it this high, so that the program
    // can count the client area from the form's top.
    static constexpr int kHeight = 20;
};

// A right-click menu. popup() runs OnPopup, then shows the menu at a screen position.
class PopupMenu : public Menu {
public:
    using Menu::Menu;
    std::function<void()> OnPopup;
    void popup(int x, int y);
};

}  // namespace zelpa::ui
