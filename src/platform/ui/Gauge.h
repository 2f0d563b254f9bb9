#pragma once

#include "platform/ui/Control.h"

namespace zelpa::ui {

// A bar that shows how far a piece of work has got: the part of the control between the
// minimum and the progress is drawn in the fore colour over the control's colour, with
// the percentage ("25%") in the middle when the text is shown.
class Gauge : public Control {
public:
    using Control::Control;

    // The range always has minValue() <= maxValue(): a minimum set above the maximum
    // takes the maximum with it, and the other way round.
    int minValue() const { return minValue_; }
    void setMinValue(int v);
    int maxValue() const { return maxValue_; }
    void setMaxValue(int v);
    // Kept inside the range.
    int progress() const { return progress_; }
    void setProgress(int v);
    void addProgress(int delta) { setProgress(progress_ + delta); }
    // The whole percent of the range that the progress covers (0 for an empty range).
    int percentDone() const;

    // The bar's colour; the rest shows the control's colour.
    Colour foreColour() const { return foreColour_; }
    void setForeColour(Colour c);
    bool showText() const { return showText_; }
    void setShowText(bool v);
    // A horizontal bar grows to the right, a vertical one upwards.
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool v);

private:
    void setRange(int minValue, int maxValue, int progress);

    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
    Colour foreColour_ = colours::Black;
    bool showText_ = true;
    bool horizontal_ = true;
};

}  // namespace zelpa::ui
