/*
 * Keeps the pressed state of grouped buttons: setDown lets up pressed siblings with the same
 * non-zero index, and press calls it before the click.
 */
#include "platform/ui/SpeedButton.h"

#include <algorithm>

namespace zelpa::ui {

void SpeedButton::setGroupIndex(int g) {
    if (g == groupIndex_) return;
    groupIndex_ = g;
    notify(Aspect::Options);
}

void SpeedButton::setDown(bool v) {
    if (v == down_) return;
    if (!v && groupIndex_ != 0) return;  // another button of the group takes it up
    down_ = v;
    notify(Aspect::Options);
    if (!v || groupIndex_ == 0 || !parent()) return;
    for (Control* sibling : parent()->children()) {
        auto* other = dynamic_cast<SpeedButton*>(sibling);
        if (!other || other == this || other->groupIndex_ != groupIndex_ || !other->down_) continue;
        // Written directly, because setDown(false) refuses to let up a grouped button.
        other->down_ = false;
        other->notify(Aspect::Options);
    }
}

void SpeedButton::setGlyph(Picture p) {
    glyph_ = std::move(p);
    notify(Aspect::Content);
}

void SpeedButton::setGlyphCount(int n) {
    // Kept within 1 to 4, so 0 becomes 1 and 9 becomes 4.
    glyphCount_ = std::clamp(n, 1, 4);
    notify(Aspect::Content);
}

void SpeedButton::press() {
    if (!enabled() || !showing()) return;
    // Goes down first, so code run by click() already reads the new state.
    if (groupIndex_ != 0) setDown(true);
    click();
}

}  // namespace zelpa::ui
