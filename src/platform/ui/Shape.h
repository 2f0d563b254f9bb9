#pragma once

#include "platform/ui/Control.h"

namespace zelpa::ui {

enum class ShapeKind { Rectangle, RoundRect };

// A filled figure over the control's bounds: its fill is the control's colour, its outline
// a one-pixel line in the outline colour.
class Shape : public Control {
public:
    using Control::Control;
    ShapeKind kind() const { return kind_; }
    void setKind(ShapeKind k);
    Colour outline() const { return outline_; }
    void setOutline(Colour c);

private:
    ShapeKind kind_ = ShapeKind::Rectangle;
    Colour outline_ = colours::Black;
};

}  // namespace zelpa::ui
