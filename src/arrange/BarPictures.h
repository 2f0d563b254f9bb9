#pragma once

#include "platform/ui/Picture.h"

// The arrange toolbar's pictures, drawn in code: the two grips and the glyphs of its five
// buttons, each glyph 16 x 16 in three states side by side (up, disabled, down).
namespace zelpa::barpictures {

inline constexpr int kGlyphSize = 16;

enum class Glyph { Ascending, Descending, Colour, Keyword, Remove };

ui::Picture horizontalGrip();  // 114 x 28: the fold mark, then the grip ridges
ui::Picture verticalGrip();    // 35 x 105: the same, turned
ui::Picture glyph(Glyph g);    // 48 x 16

}  // namespace zelpa::barpictures
