/*
 * Holds the state shared by all controls and turns raw input into handler calls. Setters store the
 * value first and then notify the peer, so the peer reads the new state. Mouse input goes from the
 * user entry points to the plain events, and keys pass the form's shortcuts and preview before the
 * control's own handler. Parents and children refer to each other by plain pointers.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Toolkit.h"

namespace zelpa::ui {

Control::Control(Control* parent) : parent_(parent) {
    if (parent_) {
        parent_->children_.push_back(this);
        // The font is copied once; a later setFont on the parent does not reach existing children.
        font_ = parent_->font_;
    }
}

Control::~Control() {
    // The parent's list is changed here, so a parent must outlive its children.
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

Form* Control::form() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<Form*>(c);
}

void Control::setBounds(Rect r) {
    // Compared before bounds_ is overwritten. A pure move notifies the peer but does not call
    // resized().
    const bool resized = r.width != bounds_.width || r.height != bounds_.height;
    if (r == bounds_) return;
    bounds_ = r;
    notify(Aspect::Bounds);
    if (resized) this->resized();
}

void Control::resized() {
    if (OnResize) OnResize();
}

void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    notify(Aspect::Visible);
}

void Control::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    notify(Aspect::Enabled);
}

void Control::setColour(Colour c) {
    if (c == colour_) return;
    colour_ = c;
    notify(Aspect::Colours);
}

void Control::setFont(const Font& f) {
    font_ = f;
    notify(Aspect::Fonts);
}

void Control::setCaption(std::string text) {
    if (text == caption_) return;
    caption_ = std::move(text);
    notify(Aspect::Caption);
}

void Control::setHint(std::string text) {
    hint_ = std::move(text);
    notify(Aspect::Hint);
}

void Control::setShowHint(bool v) {
    showHint_ = v;
    notify(Aspect::Hint);
}

void Control::setAccessibleName(std::string cp932) {
    if (cp932 == accessibleName_) return;
    accessibleName_ = std::move(cp932);
    notify(Aspect::Caption);
}

void Control::setCursor(Cursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    notify(Aspect::Cursors);
}

bool Control::showing() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
    }
    return true;
}

void Control::mouseDown(MouseButton b, Shift s, int x, int y) {
    if (enabled_ && OnMouseDown) OnMouseDown(b, s, x, y);
}

void Control::mouseMove(Shift s, int x, int y) {
    if (enabled_ && OnMouseMove) OnMouseMove(s, x, y);
}

void Control::mouseUp(MouseButton b, Shift s, int x, int y) {
    if (enabled_ && OnMouseUp) OnMouseUp(b, s, x, y);
}

void Control::click() {
    if (enabled_ && OnClick) OnClick();
}

void Control::dblClick() {
    if (enabled_ && OnDblClick) OnDblClick();
}

void Control::userPress(MouseButton b, Shift s, int x, int y) {
    clickPending_ = b == MouseButton::Left;
    mouseDown(b, s, x, y);
}

void Control::userDoublePress(MouseButton b, Shift s, int x, int y) {
    // Cleared so that the release after the second press does not count as another click.
    clickPending_ = false;
    const std::weak_ptr<char> alive = life_;
    dblClick();
    // The handler may have destroyed or hidden the control. The weak pointer is tested first,
    // because showing() may not be called on a destroyed object.
    if (!alive.expired() && showing()) mouseDown(b, s, x, y);
}

void Control::userRelease(MouseButton b, Shift s, int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < width() && y < height();
    const bool isClick = b == MouseButton::Left && clickPending_ && inside && clicksOnRelease();
    // Cleared before click(), after which the control may no longer exist. The release of another
    // button leaves a pending left click alone.
    if (b == MouseButton::Left) clickPending_ = false;
    const std::weak_ptr<char> alive = life_;
    if (isClick) {
        click();
        if (alive.expired() || !showing()) return;
    }
    mouseUp(b, s, x, y);
}

bool Control::keyDown(std::uint16_t key, Shift s) {
    Form* f = form();
    // The keyboard hears of the key even when the control is disabled, so its record of what is
    // down stays complete.
    if (f) f->toolkit().keyboard().down(key, s);
    if (!enabled_) return false;
    if (f && f->handleShortCut(key, s)) return true;
    if (f && f != this && f->keyPreview() && f->OnKeyDown) {
        f->OnKeyDown(key, s);
        // Handlers get the key by reference; when the form's preview sets it to 0, the control's
        // own handler does not run.
        if (key == 0) return true;
    }
    if (OnKeyDown) OnKeyDown(key, s);
    if (key == 0) return true;
    if (f && f->handleDialogKey(key, s, *this)) return true;
    return keptFromWidget(key, s);
}

bool Control::keyUp(std::uint16_t key, Shift s) {
    Form* f = form();
    const Shift held = f ? f->toolkit().keyboard().up(key, s) : s;
    if (!enabled_) return false;
    // Decided before the handlers run, since they may change the key.
    const bool kept = keptFromWidget(key, held);
    if (f && f != this && f->keyPreview() && f->OnKeyUp) {
        f->OnKeyUp(key, held);
        if (key == 0) return true;
    }
    if (OnKeyUp) OnKeyUp(key, held);
    return key == 0 || kept;
}

}  // namespace zelpa::ui
