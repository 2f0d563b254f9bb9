#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace zelpa::ui {

class Control;
class Form;

// What changed on a control, for its peer to mirror.
enum class Aspect {
    Bounds,
    Visible,
    Enabled,
    Colours,
    Fonts,
    Caption,
    Hint,
    Cursors,
    Content,    // the kind's own content: a memo's text, an image's picture, a menu's items
    Selection,  // a memo's selection or caret
    Focus,      // the control became its form's active control
    Options,    // the kind's own flags (read-only, stretch, check marks, ...)
};

// The backend's object that shows a control and reports the user's input back into it.
// The model is the single source of truth; a peer only mirrors it.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void changed(Aspect aspect) = 0;
};

// The base of every control: bounds relative to the parent, visibility, colour, font,
// caption, hint, cursor, and the event entry points that peers and tests call.
class Control {
public:
    explicit Control(Control* parent);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    // The form this control is on (itself for a form).
    Form* form();

    // Bounds: setting them runs OnResize before returning when the size changed.
    Rect bounds() const { return bounds_; }
    void setBounds(Rect r);
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    void setLeft(int v) { setBounds({v, bounds_.top, bounds_.width, bounds_.height}); }
    void setTop(int v) { setBounds({bounds_.left, v, bounds_.width, bounds_.height}); }
    void setWidth(int v) { setBounds({bounds_.left, bounds_.top, v, bounds_.height}); }
    void setHeight(int v) { setBounds({bounds_.left, bounds_.top, bounds_.width, v}); }
    // The client area's size (a form's or panel's inside; the bounds for other kinds).
    virtual int clientWidth() const { return bounds_.width; }
    virtual int clientHeight() const { return bounds_.height; }

    bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    Colour colour() const { return colour_; }
    void setColour(Colour c);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);
    const std::string& hint() const { return hint_; }
    void setHint(std::string text);
    bool showHint() const { return showHint_; }
    void setShowHint(bool v);
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor c);
    // What a screen reader calls the control where the caption says nothing or too
    // little (a text area, a note window); empty: the caption's or the hint's words.
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(std::string cp932);

    // Event handlers, bound by the window that owns the control.
    std::function<void()> OnResize;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(MouseButton, Shift, int x, int y)> OnMouseDown;
    std::function<void(Shift, int x, int y)> OnMouseMove;
    std::function<void(MouseButton, Shift, int x, int y)> OnMouseUp;
    std::function<void(std::uint16_t& key, Shift)> OnKeyDown;
    std::function<void(std::uint16_t& key, Shift)> OnKeyUp;

    // Entry points for peers and tests. A disabled control takes no input.
    void mouseDown(MouseButton b, Shift s, int x, int y);
    void mouseMove(Shift s, int x, int y);
    void mouseUp(MouseButton b, Shift s, int x, int y);
    void click();
    void dblClick();

    // The user's mouse buttons as a backend reports them; these put the events in the
    // desktop's order. A left press released over the control is a click, reported
    // before the release. The second press of a double-click is a double-click, then a
    // press, and its release is no click. A release after a click that closed the form
    // is not reported.
    void userPress(MouseButton b, Shift s, int x, int y);
    void userDoublePress(MouseButton b, Shift s, int x, int y);
    void userRelease(MouseButton b, Shift s, int x, int y);

    // Key down first offers the key to the shortcuts of the form's menus; a key they take
    // does not reach the control. A handler may set the key to 0 to swallow it; Enter
    // and Escape then press the form's default or cancel button. Returns whether the key
    // was taken, which keeps it from the backend's widget: a shortcut's key, a swallowed
    // key, a dialog key, and a key the widget must not act on (keptFromWidget: Alt keys,
    // Ctrl keys other than a text area's editing keys).
    bool keyDown(std::uint16_t key, Shift s);
    // The handler sees the modifiers that were held when the key went down. Returns
    // whether the key is kept from the widget, as for the key down.
    bool keyUp(std::uint16_t key, Shift s);

    // Whether the control (and every parent) is visible.
    bool showing() const;

    ControlPeer* peer() const { return peer_; }
    void setPeer(ControlPeer* p) { peer_ = p; }
    void notifyFocus() { notify(Aspect::Focus); }

protected:
    // Whether a left press and release over the control is its click; a button's own
    // widget reports its presses (by mouse and by keyboard) itself.
    virtual bool clicksOnRelease() const { return true; }
    void notify(Aspect a) {
        if (peer_) peer_->changed(a);
    }
    virtual void resized();

private:
    Control* parent_;
    std::vector<Control*> children_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    Colour colour_ = colours::BtnFace;
    Font font_;
    std::string caption_;
    std::string hint_;
    std::string accessibleName_;
    bool showHint_ = false;
    Cursor cursor_ = Cursor::Default;
    ControlPeer* peer_ = nullptr;
    bool clickPending_ = false;
    // Expires with the control: input entry points see whether a handler destroyed it.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace zelpa::ui
