#pragma once

#include <functional>
#include <string>
#include <string_view>

// Where a message's lines break. Japanese has no spaces between words, so a line may end
// only where a phrase ends: after a full stop, a comma, a question or exclamation mark or
// a space, where a run of hiragana (the particles and endings) gives way to kanji,
// katakana, digits or Latin letters, or after a "/" in a path. It never ends inside a run
// of digits or a word, nor between a number and the unit after its space
// ("2073664 バイト", "16 進数"), before a stop, a closing bracket, a small kana or a sound
// mark, nor after an opening bracket.
namespace zelpa::messagelines {

// The width of a piece of text, in whatever unit `width` is given in.
using WidthOf = std::function<int(std::u32string_view)>;

// `text` as lines no wider than `width` where such a place exists; a line with no place to
// break that fits ends at the first place after it, or runs to the end of its paragraph.
// A stop or space in the second half of a line is taken before a later phrase end, so that
// a sentence ends its line. "\r\n" and "\r" become "\n", the program's own line breaks are
// kept, and the spaces where a line was broken are dropped.
std::u32string breakLines(std::u32string_view text, const WidthOf& widthOf, int width);

}  // namespace zelpa::messagelines
