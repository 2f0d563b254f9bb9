#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/text/Cp932.h"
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

// The caret after the first character of a text ("position 1").
inline std::size_t afterFirstCharacter(const std::string& text) {
    if (text.empty()) return 0;
    if (text.rfind("\r\n", 0) == 0) return 2;
    return cp932::charLength(text, 0);
}

}  // namespace zelpa::noteparts
