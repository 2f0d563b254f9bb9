#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace zelpa::ui {

// A flat tool button with a picture. Buttons of one group (a group index other than 0,
// the same parent) work as radio buttons: pressing one shows it down and lets the
// others of the group up. A button of group 0 springs back after its click.
//
// The glyph may hold several states side by side in `glyphCount` equal parts of its
// width: up, disabled, down (a missing part shows the up state).
class SpeedButton : public Control {
public:
    using Control::Control;

    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int g);
    // Whether the button is shown pressed. Setting a grouped button down lets the other
    // buttons of its group up; a grouped button cannot be let up by itself while it is
    // the group's only pressed button (at least one stays down).
    bool down() const { return down_; }
    void setDown(bool v);

    const Picture& glyph() const { return glyph_; }
    void setGlyph(Picture p);
    int glyphCount() const { return glyphCount_; }
    void setGlyphCount(int n);

    // The user pressed the button: a grouped one goes down; then its click runs.
    void press();

protected:
    // Its widget reports its own presses; a release is no click of the model's.
    bool clicksOnRelease() const override { return false; }

private:
    int groupIndex_ = 0;
    bool down_ = false;
    Picture glyph_;
    int glyphCount_ = 1;
};

}  // namespace zelpa::ui
