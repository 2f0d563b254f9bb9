/*
 * Copies the desk's values into the note's own fields, where they stay unchanged until the next
 * fetch or refresh.
 */
#include "notes/NoteSettings.h"

#include <array>
#include <cstddef>

namespace zelpa {

void NoteSettings::fetch(const DeskCore& desk) {
    refreshColours(desk);
    refreshOptions(desk);
    const DeskState state = desk.deskState();
    DataDir = state.DataDir;
    ProgDir = state.ProgDir;
}

void NoteSettings::refreshColours(const DeskCore& desk) {
    const ColourSetValues set = desk.colourSet();
    SetColor1 = set.SetColor1;
    SetColor2 = set.SetColor2;
    SetColor3 = set.SetColor3;
    SetColor4 = set.SetColor4;
    ColorSet = set.ColorSet;
}

std::int32_t NoteSettings::colour(int c) const {
    const std::array<std::int32_t, 4> colours{SetColor1, SetColor2, SetColor3, SetColor4};
    // c must be 1 to 4, as nothing checks it here: colour 2 reads index 1.
    return colours[static_cast<std::size_t>(c - 1)];
}

}  // namespace zelpa
