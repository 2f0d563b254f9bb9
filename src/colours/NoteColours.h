#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/Types.h"

// The colours of a note and of the desk's title: the colour a note is painted with for
// its stored value, and the text colours that stay readable on a colour.
namespace zelpa::notecolours {

// The largest explicit colour value.
inline constexpr ui::Colour kMaxColour = 0x02FFFFFF;

// The colour the panel, the text area and the template column are painted with for a
// stored note colour: the colour itself when it is a valid explicit colour, colour No. 2
// of the set when it is above the valid range, nothing for 0 and below.
std::optional<ui::Colour> paintColour(std::int32_t stored, std::int32_t setColor2);

// The brightness score of a colour: 2 for red, 3 for green, 1 for blue, each counted
// when that byte is at least 160. The bytes are taken as the value holds them.
int textColourScore(ui::Colour colour);

// A colour with a score of 2 or less is dark: text on it is light. The note's text and
// the desk's title on the desktop both follow this.
bool isDark(ui::Colour colour);

struct TextColours {
    ui::Colour text;       // the note text
    ui::Colour secondary;  // the template column's text and the note number
    bool operator==(const TextColours&) const = default;
};
// On a dark note: white text, silver column and number; otherwise black text, grey
// column and number.
TextColours textColoursFor(ui::Colour noteColour);

}  // namespace zelpa::notecolours
