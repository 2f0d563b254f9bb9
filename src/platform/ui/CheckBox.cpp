/*
 * Flips the mark before the base click, so OnClick reads the new state.
 */
#include "platform/ui/CheckBox.h"

namespace zelpa::ui {

void CheckBox::setChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    notify(Aspect::Content);
}

void CheckBox::click() {
    if (!enabled()) return;
    setChecked(!checked_);
    Control::click();
}

}  // namespace zelpa::ui
