#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

// The simple control kinds.
namespace zelpa::ui {

class Form;

enum class BevelStyle { None, Lowered, Raised };

class Panel : public Control {
public:
    using Control::Control;
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int w);
    BevelStyle bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(BevelStyle s);

private:
    int bevelWidth_ = 1;
    BevelStyle bevelOuter_ = BevelStyle::Raised;
};

// A framed group of controls with its caption on the frame's top edge.
class GroupBox : public Control {
public:
    using Control::Control;
};

enum class BevelShape { Box, Frame, LeftLine, RightLine, TopLine, BottomLine };

class Bevel : public Control {
public:
    using Control::Control;
    BevelShape shape() const { return shape_; }
    void setShape(BevelShape s);

private:
    BevelShape shape_ = BevelShape::Box;
};

enum class Alignment { Left, Right, Center };

class Label : public Control {
public:
    using Control::Control;
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool transparent() const { return transparent_; }
    void setTransparent(bool v);

private:
    Alignment alignment_ = Alignment::Left;
    bool transparent_ = false;
};

// A picture: stretched to the control's bounds, or drawn at its own size (centred or
// in the top-left corner).
class Image : public Control {
public:
    using Control::Control;
    const Picture& picture() const { return picture_; }
    void setPicture(Picture p);
    void clear() { setPicture({}); }
    bool stretch() const { return stretch_; }
    void setStretch(bool v);
    bool center() const { return center_; }
    void setCenter(bool v);

private:
    Picture picture_;
    bool stretch_ = false;
    bool center_ = false;
};

class Button : public Control {
public:
    using Control::Control;
    ModalResult modalResult = ModalResult::None;
    bool isDefault = false;
    bool isCancel = false;
    // A click also sets the form's modal result when the button has one.
    void press();

protected:
    bool clicksOnRelease() const override { return false; }
};

class Timer {
public:
    explicit Timer(Form& owner);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    std::function<void()> OnTimer;
    // One tick: runs OnTimer when enabled.
    void tick();
    Form& owner() const { return owner_; }

private:
    Form& owner_;
    int interval_ = 1000;
    bool enabled_ = true;
};

}  // namespace zelpa::ui
