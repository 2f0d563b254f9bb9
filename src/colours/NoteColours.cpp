/*
 * Maps a stored note colour to one that can be painted, and picks light or dark text by adding
 * weights for the bright colour bytes.
 */
#include "colours/NoteColours.h"

namespace zelpa::notecolours {

std::optional<ui::Colour> paintColour(std::int32_t stored, std::int32_t setColor2) {
    if (stored > kMaxColour) return setColor2;
    if (stored > 0) return stored;
    return std::nullopt;
}

int textColourScore(ui::Colour colour) {
    const auto value = static_cast<std::uint32_t>(colour);
    const unsigned red = value & 0xFF;
    const unsigned green = (value >> 8) & 0xFF;
    const unsigned blue = (value >> 16) & 0xFF;
    int score = 0;
    if (red >= 0xA0) score += 2;
    if (green >= 0xA0) score += 3;
    if (blue >= 0xA0) score += 1;
    return score;
}

bool isDark(ui::Colour colour) {
    // Red alone scores 2 and is dark; red with blue, 0xFF00FF, scores 3 and is light, as green
    // alone is.
    return textColourScore(colour) <= 2;
}

TextColours textColoursFor(ui::Colour noteColour) {
    if (isDark(noteColour)) return {ui::colours::White, ui::colours::Silver};
    return {ui::colours::Black, ui::colours::Grey};
}

}  // namespace zelpa::notecolours
