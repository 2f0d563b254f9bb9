#pragma once

#include "platform/ui/Control.h"

namespace zelpa::ui {

// A check box with its caption beside the box. A click (the user's through the peer, or
// click() from a test) flips the mark first, then runs OnClick; setting the mark runs
// nothing.
class CheckBox : public Control {
public:
    using Control::Control;
    bool checked() const { return checked_; }
    void setChecked(bool v);
    void click();

protected:
    // The peer reports the widget's own choice; a press and release is no click here.
    bool clicksOnRelease() const override { return false; }

private:
    bool checked_ = false;
};

}  // namespace zelpa::ui
