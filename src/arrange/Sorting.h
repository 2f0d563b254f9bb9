#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/NoteTable.h"

// The order in which the tiling places the pasted notes.
namespace zelpa::arrange {

// Note numbers by position: positions 1 to 100 are used, and an entry of 0 ends the list.
using SortOrder = std::array<std::int16_t, kNoteRows>;

// The sort kinds, as the settings key "Sort" holds them.
enum SortKind : int { Ascending = 0, Descending = 1, ByColour = 2, KeywordFirst = 3 };

// The keyword sort looks at this many bytes at the start of a note's text.
inline constexpr std::size_t kKeywordWindow = 255;

struct Sorted {
    SortOrder order{};
    // The keyword sort fell back to the ascending order (no keyword, or no note holds
    // it): the toolbar shows its ascending button pressed.
    bool showAscending = false;
};

// The order of the pasted notes for a sort kind; `text` gives a note's text (code page
// 932), which only the keyword sort reads. A kind outside 0 to 3 gives an empty order.
Sorted sortOrder(int kind, const NoteRows& rows, std::string_view keyword,
                 const std::function<std::string(int note)>& text);

// The number of entries before the first empty one.
int orderLength(const SortOrder& order);

}  // namespace zelpa::arrange
