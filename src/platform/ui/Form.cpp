/*
 * Runs a form's life: showing, activation, modal use, closing, and the keys that belong to the
 * whole window. The toolkit keeps one active form, which activate() and deactivate() update
 * together with the form's own flag. A modal run ends either through close(), which hides and
 * releases the form itself, or through a modal result, after which showModal does so. For
 * borderless forms the position asked for is kept apart from the one the window system shows.
 */
#include "platform/ui/Form.h"

#include <algorithm>

#include "platform/ui/Controls.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Toolkit.h"

namespace zelpa::ui {

Form::Form(Toolkit& toolkit, BorderStyle border)
    : Control(nullptr), toolkit_(toolkit), border_(border) {
    // Controls start visible but a form starts hidden; the base setter changes the flag without
    // the hiding work of Form::setVisible.
    Control::setVisible(false);
}

Form::~Form() {
    if (toolkit_.activeForm_ == this) toolkit_.activeForm_ = nullptr;
    toolkit_.release(*this);
}

void Form::setStayOnTop(bool v) {
    if (v == stayOnTop_) return;
    stayOnTop_ = v;
    notify(Aspect::Options);
}

void Form::setOnAllWorkspaces(bool v) {
    if (v == onAllWorkspaces_) return;
    onAllWorkspaces_ = v;
    notify(Aspect::Options);
}

void Form::setVisible(bool v) {
    if (v == visible()) return;
    if (v) {
        // Runs before the form is attached and while visible() is still false, so what the handler
        // sets up is in place when the toolkit gets the form.
        if (OnShow) OnShow();
        toolkit_.attach(*this);
        Control::setVisible(true);
    } else {
        // Done while the form still counts as visible, so OnDeactivate runs before the form is
        // hidden.
        deactivate();
        // Shown again, the window is placed anew.
        shownElsewhere_.reset();
        Control::setVisible(false);
    }
}

void Form::activate() {
    if (!visible() || active_) return;
    // The previous form's deactivate() clears activeForm_, so it must come before the assignment
    // below; its OnDeactivate also runs before this form's OnActivate.
    if (Form* before = toolkit_.activeForm_; before && before != this) before->deactivate();
    toolkit_.activeForm_ = this;
    toolkit_.activating(*this);
    active_ = true;
    if (OnActivate) OnActivate();
}

void Form::deactivate() {
    if (toolkit_.activeForm_ == this) toolkit_.activeForm_ = nullptr;
    if (!active_) return;
    active_ = false;
    if (OnDeactivate) OnDeactivate();
}

bool Form::close() {
    // A hidden form has nothing to close, and a close asked for while one is running
    // (a native close request during the close query, say) waits for that one.
    if (!visible() || closing_) return !visible();
    closing_ = true;
    // Resets the flag on every way out, including a refused close and an exception from a handler.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{closing_};
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(canClose);
    if (!canClose) return false;
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action == CloseAction::None) return false;
    // Closing a modal form without choosing a result counts as Cancel, so showModal does not
    // return None for it.
    if (modal_ && modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
    setVisible(false);
    toolkit_.release(*this);
    return true;
}

ModalResult Form::showModal() {
    modal_ = true;
    modalResult_ = ModalResult::None;
    struct EndModal {
        bool& modal;
        ~EndModal() { modal = false; }
    } endModal{modal_};
    show();
    activate();
    toolkit_.runModal(*this);
    // Still visible means the run ended without close(). The form is then hidden without asking
    // OnCloseQuery or OnClose.
    if (visible()) {
        setVisible(false);
        toolkit_.release(*this);
    }
    return modalResult_;
}

void Form::setModalResult(ModalResult r) {
    modalResult_ = r;
    if (modal_ && r != ModalResult::None) toolkit_.endModal(*this);
}

void Form::windowSystemMoved(Rect shown, WindowMove how) {
    const Point asked{left(), top()};
    const Point at{shown.left, shown.top};
    const bool takenAsTheUsers = how == WindowMove::Moved && toolkit_.placesWindows();
    if (border_ != BorderStyle::None || at == asked || takenAsTheUsers) {
        // A window manager may report a passing place while it maps a window and then
        // put it where asked after all: then it does place windows.
        if (at == asked && shownElsewhere_ && shownElsewhere_->byPlacement &&
            shownElsewhere_->asked == asked) {
            toolkit_.placedElsewhere_ = false;
        }
        shownElsewhere_.reset();
        setBounds(shown);
        return;
    }
    // A borderless form asked to be at (100, 100) but shown at (100, 130) keeps (100, 100) as its
    // bounds and records the other point here. Only the size is taken from the report.
    shownElsewhere_ = ShownElsewhere{asked, at, how == WindowMove::Placement};
    if (how == WindowMove::Placement) toolkit_.placedElsewhere_ = true;
    setBounds({asked.x, asked.y, shown.width, shown.height});
}

Rect Form::shownBounds() const {
    Rect r = bounds();
    // The record counts only while the form is still where it was asked to be. After setLeft(200)
    // in that example the points differ, and the plain bounds are returned.
    if (shownElsewhere_ && shownElsewhere_->asked == Point{r.left, r.top}) {
        r.left = shownElsewhere_->shown.x;
        r.top = shownElsewhere_->shown.y;
    }
    return r;
}

void Form::setActiveControl(Control* c) {
    activeControl_ = c;
    if (c) c->notifyFocus();
}

MainMenu* Form::mainMenu() const {
    for (Menu* m : menus_) {
        if (auto* main = dynamic_cast<MainMenu*>(m)) return main;
    }
    return nullptr;
}

bool Form::handleShortCut(std::uint16_t key, Shift s) {
    // The menus not made yet are made first, each once.
    if (!menuMakers_.empty()) {
        // Taken out of the member first, because a maker may add or remove makers while the loop
        // runs. One added meanwhile waits for the next key.
        const auto makers = std::move(menuMakers_);
        menuMakers_.clear();
        for (const auto& [owner, make] : makers) make();
    }
    const ShortCut wanted{key, s};
    for (Menu* m : menus_) {
        if (MenuItem* item = m->findShortCut(wanted)) {
            item->click();
            return true;
        }
    }
    return false;
}

namespace {

// Searches depth first in the order the children were created and returns the first match; hidden
// and disabled buttons are passed over.
Button* findButton(Control& c, bool wantDefault) {
    for (Control* child : c.children()) {
        if (auto* b = dynamic_cast<Button*>(child);
            b && b->showing() && b->enabled() && (wantDefault ? b->isDefault : b->isCancel)) {
            return b;
        }
        if (Button* inner = findButton(*child, wantDefault)) return inner;
    }
    return nullptr;
}

}  // namespace

bool Form::handleDialogKey(std::uint16_t key, Shift s, Control& from) {
    // With a modifier held, Enter and Escape are no dialog keys.
    if (s != Shift{}) return false;
    // Enter on a focused button presses that button, as on the desktop the program
    // knows; Escape is the cancel button's wherever the focus is.
    if (auto* focused = dynamic_cast<Button*>(&from); focused && key == keys::Return) {
        focused->press();
        return true;
    }
    // Enter in a memo is left to the memo.
    const bool enter =
        key == keys::Return && !dynamic_cast<Memo*>(&from) && !dynamic_cast<Button*>(&from);
    if (!enter && key != keys::Escape) return false;
    // Only Enter or Escape gets this far, so enter also picks the kind: true looks for the default
    // button, false for the cancel button.
    Button* b = findButton(*this, enter);
    if (!b) return false;
    b->press();
    return true;
}

void Form::removeMenu(Menu* m) {
    menus_.erase(std::remove(menus_.begin(), menus_.end(), m), menus_.end());
}

void Form::addMenuMaker(const void* owner, std::function<void()> make) {
    menuMakers_.emplace_back(owner, std::move(make));
}

void Form::removeMenuMaker(const void* owner) {
    // Makers are matched by the owner's address, and all of that owner's go at once.
    std::erase_if(menuMakers_, [owner](const auto& maker) { return maker.first == owner; });
}

}  // namespace zelpa::ui
