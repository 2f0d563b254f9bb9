#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"

namespace zelpa::ui {

class Menu;
class MainMenu;
class Toolkit;

// None: a bare window (notes, the desk, the toolbar); Dialog: a title bar with only the
// close box, at the size the program gives it; Sizeable: a title bar and a frame the
// user resizes.
enum class BorderStyle { None, Dialog, Sizeable };
enum class CloseAction { None, Hide, Free };

// How the window system came to show a form where it reports it, as the backend tells.
enum class WindowMove {
    // Put there as the window was mapped: where the window manager or compositor placed it.
    Placement,
    // Moved after that, not by the program (its own moves are mirrored, not reported): by
    // the user through the window manager (Alt+drag, a title bar), or by a window system
    // that shows windows at places of its own.
    Moved,
};

// A top-level window. Showing it gives it its native window (through the toolkit), and
// closing it hides it and releases that window again.
class Form : public Control {
public:
    explicit Form(Toolkit& toolkit, BorderStyle border = BorderStyle::None);
    ~Form() override;

    Toolkit& toolkit() const { return toolkit_; }
    BorderStyle borderStyle() const { return border_; }
    bool stayOnTop() const { return stayOnTop_; }
    void setStayOnTop(bool v);
    // Whether the window shows on every workspace of the window manager (its sticky
    // state) rather than on the one it was shown on. A window system without workspaces
    // ignores it.
    bool onAllWorkspaces() const { return onAllWorkspaces_; }
    void setOnAllWorkspaces(bool v);
    // Whether the form sees key presses before its controls: its OnKeyDown and OnKeyUp
    // run first for a key on any of its controls, and a key they set to 0 goes no further.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }

    // Showing runs OnShow (before the window appears); hiding deactivates the form.
    void setVisible(bool v) override;
    bool active() const { return active_; }
    // The form becomes the active window: the toolkit's active form before it is
    // deactivated first, then OnActivate runs.
    void activate();
    void deactivate();

    // Asks OnCloseQuery; when the form may close, runs OnClose, hides the form and
    // releases its native window. Returns whether it closed. Closing a hidden form does
    // nothing, and so does a close asked for while the form is already closing.
    bool close();

    // Shows the form modally until it sets a modal result or closes.
    ModalResult showModal();
    bool modal() const { return modal_; }
    ModalResult modalResult() const { return modalResult_; }
    // A result other than None ends a modal showing.
    void setModalResult(ModalResult r);

    // The window system shows the form with these bounds. A size it gives is taken (the
    // form lays itself out anew). A form with a frame is the window manager's to place
    // and takes every position too. A frameless form is placed by the program, and its
    // bounds keep the place the program or the user gave it, which is what the program
    // stores: a placement elsewhere as the window maps is the window system's own (and
    // tells the toolkit that windows are not put where the program asks); a later move
    // is taken as the user's while the window system is known to put windows where
    // asked (a window manager does not move such a window on its own), and not taken
    // where it places windows itself, since the user's moves and its own look the same.
    void windowSystemMoved(Rect shown, WindowMove how);
    // Where the window system shows the form: its bounds, at the place last reported
    // while that differs from them (until the program moves the form again).
    Rect shownBounds() const;

    Control* activeControl() const { return activeControl_; }
    void setActiveControl(Control* c);

    // Offers a key down to the shortcuts of the form's menus; true when an item took it.
    bool handleShortCut(std::uint16_t key, Shift s);
    // Enter presses the form's default button (except in a text area, which takes the
    // line break; a focused button is pressed itself) and Escape its cancel button; true
    // when a button took the key.
    bool handleDialogKey(std::uint16_t key, Shift s, Control& from);

    std::function<void()> OnShow;
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void(CloseAction& action)> OnClose;

    // Menus register themselves with the form that owns them.
    void addMenu(Menu* m) { menus_.push_back(m); }
    void removeMenu(Menu* m);
    // A menu made only when it is first wanted: `make` makes it (and so registers it) the
    // first time a key is offered to the form's shortcuts, unless `owner` took it back.
    void addMenuMaker(const void* owner, std::function<void()> make);
    void removeMenuMaker(const void* owner);
    // The form's main menu, the first one it has (nullptr when it has none).
    MainMenu* mainMenu() const;

private:
    Toolkit& toolkit_;
    BorderStyle border_;
    bool stayOnTop_ = false;
    bool onAllWorkspaces_ = false;
    bool keyPreview_ = false;
    bool active_ = false;
    bool modal_ = false;
    bool closing_ = false;
    ModalResult modalResult_ = ModalResult::None;
    // A place the window system shows the form at, other than the one it was asked for.
    struct ShownElsewhere {
        Point asked;
        Point shown;
        bool byPlacement = false;  // put there as the window was shown
    };
    std::optional<ShownElsewhere> shownElsewhere_;
    Control* activeControl_ = nullptr;
    std::vector<Menu*> menus_;
    std::vector<std::pair<const void*, std::function<void()>>> menuMakers_;
};

}  // namespace zelpa::ui
