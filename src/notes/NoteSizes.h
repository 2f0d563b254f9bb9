#pragma once

#include <array>
#include <optional>

#include "notes/NoteLayout.h"

// The note sizes of the size menu, and which of its items shows the command that last
// set a note's size.
namespace zelpa::notesizes {

// The six size items of a note's menu, of which at most one is checked: S, M and L, all
// the same size, all the same width and all the same height.
enum class SizeMark { Small, Medium, Large, AllSame, AllWidths, AllHeights };
inline constexpr std::array<SizeMark, 6> kSizeMarks{SizeMark::Small,     SizeMark::Medium,
                                                    SizeMark::Large,     SizeMark::AllSame,
                                                    SizeMark::AllWidths, SizeMark::AllHeights};

// The window size S, M or L gives (S asks for 40 high; the layout pass makes it 42).
notelayout::Size standardSize(SizeMark mark);

// What a command over all pasted notes gives each of them: a width, a height or both,
// and the item it checks.
struct CommonSize {
    std::optional<int> width;
    std::optional<int> height;
    SizeMark mark = SizeMark::AllSame;
};
CommonSize allSame(int width, int height);
CommonSize allWidths(int width);
CommonSize allHeights(int height);

}  // namespace zelpa::notesizes
