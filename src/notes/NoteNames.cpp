/*
 * Builds the names from the note's number and, for the window, a trimmed and shortened first line.
 */
#include "notes/NoteNames.h"

#include "platform/text/Cp932.h"

namespace zelpa::notenames {
namespace {

// The text's first line without the blanks at either end.
std::string_view firstLine(std::string_view text) {
    // Without a line break end is npos, and substr takes the whole text.
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

}  // namespace

std::string textAreaName(int number) {
    return jp("付箋 ") + std::to_string(number);
}

std::string windowName(int number, std::string_view text) {
    std::string name = textAreaName(number);
    // Trimmed before the cut, so leading blanks use none of the 64 bytes.
    const std::string_view line = cp932::cutChars(firstLine(text), kFirstLineLimit);
    if (!line.empty()) name.append(" ").append(line);
    return name;
}

}  // namespace zelpa::notenames
