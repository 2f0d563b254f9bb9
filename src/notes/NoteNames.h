#pragma once

#include <string>
#include <string_view>

// What a screen reader calls a note (code page 932): its text area is "付箋 n", and the
// window adds the first line of the text, so that the list of windows tells the notes
// apart by what they say.
namespace zelpa::notenames {

// The first line's bytes said at most; a longer line is cut at a character's end.
inline constexpr std::size_t kFirstLineLimit = 64;

std::string textAreaName(int number);
std::string windowName(int number, std::string_view text);

}  // namespace zelpa::notenames
