/*
 * Checks a radio button and unchecks its siblings through the same setter.
 */
#include "platform/ui/RadioButton.h"

namespace zelpa::ui {

void RadioButton::setChecked(bool v) {
    if (v == checked_) return;
    // Stored before the siblings are visited; they receive false, so the recursion ends there.
    checked_ = v;
    if (v && parent()) {
        for (Control* sibling : parent()->children()) {
            auto* other = dynamic_cast<RadioButton*>(sibling);
            if (other && other != this) other->setChecked(false);
        }
    }
    notify(Aspect::Content);
}

void RadioButton::click() {
    if (!enabled()) return;
    setChecked(true);
    Control::click();
}

}  // namespace zelpa::ui
