#pragma once

#include <cstdint>
#include <string>

#include "store/DeskCore.h"

namespace zelpa {

// A note's copy of what the desk holds for all notes: the settings, the colours of the
// current colour set and the directories. The note fetches it when it is created and
// the settings again whenever a command needs them, as the desk may have changed them
// meanwhile.
struct NoteSettings {
    // All of it, as the desk holds it now.
    void fetch(const DeskCore& desk);
    void refreshOptions(const DeskCore& desk) { Options = desk.options(); }
    void refreshColours(const DeskCore& desk);
    // Colour c (1 to 4) of the set.
    std::int32_t colour(int c) const;

    OptionValues Options;
    std::int32_t SetColor1 = 0, SetColor2 = 0, SetColor3 = 0, SetColor4 = 0;
    std::int16_t ColorSet = 0;
    std::string DataDir, ProgDir;
};

}  // namespace zelpa
