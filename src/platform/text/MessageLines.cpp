/*
 * Breaks a message into lines by measuring with the caller's width function, so it knows nothing
 * of fonts itself. Line ends are first brought to one form, then each paragraph is cut greedily:
 * candidate places are classified by the characters on both sides, the best one that fits ends the
 * line, and the rest is measured again. The pieces are views into one local string, joined at the
 * end.
 */
#include "platform/text/MessageLines.h"

#include <algorithm>
#include <vector>

namespace zelpa::messagelines {
namespace {

bool among(char32_t c, std::u32string_view chars) {
    return chars.find(c) != std::u32string_view::npos;
}

bool isHiragana(char32_t c) {
    return c >= U'\u3041' && c <= U'\u309F';
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\u3000' || c == U'\t';
}

bool isDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'\uFF10' && c <= U'\uFF19');
}

// Characters a line may not begin with: stops, closing brackets, small kana, the
// prolonged sound mark and the half-width sound marks.
bool noLineStart(char32_t c) {
    return among(c,
                 U"、。，．・：；？！ー）」』】〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
                 U"｡､｣ｰﾞﾟｧｨｩｪｫｬｭｮｯ)]}%,.:;!?");
}

// Characters a line may not end with: opening brackets.
bool noLineEnd(char32_t c) {
    return among(c, U"（「『【〈《｢([{");
}

// ASCII "." and "," are left out, so "3.5" and "1,000" offer no place to break.
bool endsASentencePart(char32_t c) {
    return among(c, U"。、，．？！｡､");
}

enum class Place { None, Stop, Phrase, Slash };

// What kind of place lies between text[i - 1] and text[i].
Place placeBefore(std::u32string_view text, std::size_t i) {
    // Needs 0 < i < text.size(). The prohibitions come first, so in "？！" the place lies after the
    // whole run, not between the two marks.
    const char32_t before = text[i - 1], after = text[i];
    if (isSpace(after) || noLineStart(after) || noLineEnd(before)) return Place::None;
    if (endsASentencePart(before)) return Place::Stop;
    if (isSpace(before)) {
        // A number keeps the unit or particle after its space.
        std::size_t j = i - 1;
        while (j > 0 && isSpace(text[j])) --j;
        // The walk back ends on a space only when nothing but spaces comes before; a break there
        // would give an empty line.
        if (isSpace(text[j]) || isDigit(text[j])) return Place::None;
        return Place::Stop;
    }
    if (isHiragana(before) && !isHiragana(after)) return Place::Phrase;
    if (before == U'/') return Place::Slash;
    return Place::None;
}

std::u32string_view trimmed(std::u32string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

void breakParagraph(std::u32string_view paragraph, const WidthOf& widthOf, int width,
                    std::vector<std::u32string_view>& out) {
    std::size_t start = 0;
    // Each cut lies past start, so every round shortens the rest and the loop ends.
    while (start < paragraph.size() && widthOf(trimmed(paragraph.substr(start))) > width) {
        const auto lineWidth = [&](std::size_t end) {
            return widthOf(trimmed(paragraph.substr(start, end - start)));
        };
        std::size_t stop = 0, phrase = 0, slash = 0, fits = start, beyond = 0;
        for (std::size_t i = start + 1; i < paragraph.size(); ++i) {
            const Place place = placeBefore(paragraph, i);
            if (place == Place::None) continue;
            // Places are tried from left to right, so the first one too wide ends the search; it
            // is kept in case none fits.
            if (lineWidth(i) > width) {
                beyond = i;
                break;
            }
            fits = i;
            if (place == Place::Stop) stop = i;
            if (place == Place::Phrase) phrase = i;
            if (place == Place::Slash) slash = i;
        }
        std::size_t cut = 0;
        if (fits > start) {
            // With a width of 20, a stop at 10 wins over a phrase end at 18, but a stop at 9 loses
            // to it, as that line would be left too short.
            if (stop != 0 && 2 * lineWidth(stop) >= width) {
                cut = stop;
            } else if (phrase != 0 || stop != 0) {
                cut = std::max(phrase, stop);
            } else {
                cut = slash;
            }
        } else {
            cut = beyond;  // nothing fits: the shortest line there is
        }
        // No place at all: the rest goes out whole, however wide.
        if (cut == 0) break;
        out.push_back(trimmed(paragraph.substr(start, cut - start)));
        start = cut;
        while (start < paragraph.size() && isSpace(paragraph[start])) ++start;
    }
    // An empty paragraph also adds its one empty line here, which keeps blank lines in the
    // message.
    out.push_back(paragraph.substr(std::min(start, paragraph.size())));
}

}  // namespace

std::u32string breakLines(std::u32string_view text, const WidthOf& widthOf, int width) {
    std::u32string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r') {
            plain += U'\n';
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else {
            plain += text[i];
        }
    }
    // These views point into plain, which must not change until the lines are joined.
    std::vector<std::u32string_view> lines;
    const std::u32string_view all = plain;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = all.find(U'\n', from);
        breakParagraph(all.substr(from, end == std::u32string_view::npos ? end : end - from),
                       widthOf, width, lines);
        if (end == std::u32string_view::npos) break;
        from = end + 1;
    }
    std::u32string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result += U'\n';
        result += lines[i];
    }
    return result;
}

}  // namespace zelpa::messagelines
