#pragma once

#include <functional>

#include "platform/ui/Control.h"

namespace zelpa::ui {

enum class ScrollBarKind { Horizontal, Vertical };

// A scroll bar with a position inside its range. Changing the position (by the program
// or by the user) runs OnChange before the setter returns.
class ScrollBar : public Control {
public:
    using Control::Control;

    ScrollBarKind kind() const { return kind_; }
    // Turning a scroll bar between horizontal and vertical exchanges its width and height.
    void setKind(ScrollBarKind k);

    // The range always has min() <= max(): a minimum set above the maximum takes the
    // maximum with it, and the other way round. The position stays inside the range.
    int min() const { return min_; }
    void setMin(int v);
    int max() const { return max_; }
    void setMax(int v);
    int position() const { return position_; }
    void setPosition(int v);
    int smallChange() const { return smallChange_; }
    void setSmallChange(int v);
    int largeChange() const { return largeChange_; }
    void setLargeChange(int v);

    std::function<void()> OnChange;

    // The user moved the bar (an arrow, the track or the thumb) to `position`.
    void userScroll(int position) { setPosition(position); }

protected:
    // Its widget reports its own presses; a release is no click of the model's.
    bool clicksOnRelease() const override { return false; }

private:
    void setRange(int minValue, int maxValue, int position);

    ScrollBarKind kind_ = ScrollBarKind::Horizontal;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
};

}  // namespace zelpa::ui
