#pragma once

#include "platform/ui/Control.h"

namespace zelpa::ui {

// A radio button: checking one unchecks the other radio buttons with the same parent.
// A click (the user's through the peer, or click() from a test) checks it, then runs
// OnClick.
class RadioButton : public Control {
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
