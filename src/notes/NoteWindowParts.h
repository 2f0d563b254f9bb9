#pragma once

#include <algorithm>

#include "platform/ui/Control.h"

// Small helpers the note window's files share.
namespace zelpa::noteparts {

inline int atLeastZero(int v) {
    return std::max(v, 0);
}

inline void setFontColour(ui::Control& c, ui::Colour colour) {
    ui::Font f = c.font();
    f.colour = colour;
    c.setFont(f);
}

}  // namespace zelpa::noteparts
