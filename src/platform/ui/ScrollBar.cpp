/*
 * Sends minimum, maximum and position through setRange, which stores all three before notifying
 * the peer and then running OnChange.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

namespace zelpa::ui {

void ScrollBar::setKind(ScrollBarKind k) {
    if (k == kind_) return;
    kind_ = k;
    notify(Aspect::Options);
    // Width and height swap on each call that gets here, so the early return for an unchanged kind
    // is needed.
    setBounds({left(), top(), height(), width()});
}

void ScrollBar::setRange(int minValue, int maxValue, int position) {
    // std::clamp needs minValue <= maxValue; setMin and setMax widen the other end to ensure it.
    position = std::clamp(position, minValue, maxValue);
    const bool moved = position != position_;
    if (minValue == min_ && maxValue == max_ && !moved) return;
    min_ = minValue;
    max_ = maxValue;
    position_ = position;
    notify(Aspect::Content);
    if (moved && OnChange) OnChange();
}

void ScrollBar::setMin(int v) {
    // On a range of 0 to 100, setMin(120) gives 120 to 120 and moves the position to 120.
    setRange(v, std::max(v, max_), position_);
}

void ScrollBar::setMax(int v) {
    setRange(std::min(v, min_), v, position_);
}

void ScrollBar::setPosition(int v) {
    setRange(min_, max_, v);
}

void ScrollBar::setSmallChange(int v) {
    smallChange_ = std::max(v, 1);
    notify(Aspect::Content);
}

void ScrollBar::setLargeChange(int v) {
    largeChange_ = std::max(v, 1);
    notify(Aspect::Content);
}

}  // namespace zelpa::ui
