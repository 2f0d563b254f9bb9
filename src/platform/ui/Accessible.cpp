/*
 * Builds the name and description a screen reader gets from a control's accessible name, caption
 * and hint, taking the first source that yields words. Texts are stepped through with charLength,
 * so the second byte of a double-byte character is never mistaken for "&", "|" or a space.
 * readableDescription calls readableName to avoid saying the same words twice.
 */
#include "platform/ui/Accessible.h"

#include "platform/text/Cp932.h"
#include "platform/ui/Control.h"

namespace zelpa::ui {
namespace {

// The ideographic space, as code page 932 writes it.
constexpr std::string_view kWideSpace = "\x81\x40";

// Without the spaces, narrow and ideographic, that pad the words at either end.
std::string trimmed(std::string_view s) {
    // first starts at the end as "no word yet"; for an empty or all-space text last stays 0, so
    // the final test gives an empty string.
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = cp932::charLength(s, i);
        const bool space = s[i] == ' ' || s[i] == '\t' || s.substr(i, n) == kWideSpace;
        if (!space) {
            if (first == s.size()) first = i;
            last = i + n;
        }
        i += n;
    }
    return first < last ? std::string(s.substr(first, last - first)) : std::string();
}

}  // namespace

std::string readableCaption(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    std::size_t i = 0;
    while (i < caption.size()) {
        const std::size_t n = cp932::charLength(caption, i);
        if (n == 2) {
            out.append(caption.substr(i, 2));
            i += 2;
            continue;
        }
        const char c = caption[i];
        // "(&N)": the letter in brackets stands for a key, not for words.
        if (c == '(' && i + 3 < caption.size() && caption[i + 1] == '&' && caption[i + 2] != '&' &&
            !cp932::isLeadByte(caption[i + 2]) && caption[i + 3] == ')') {
            i += 4;
            continue;
        }
        // "&Open" gives "Open", "A && B" gives "A & B", and a lone "&" at the end is dropped.
        if (c == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        out += c;
        ++i;
    }
    return trimmed(out);
}

std::pair<std::string_view, std::string_view> hintParts(std::string_view hint) {
    for (std::size_t i = 0; i < hint.size(); i += cp932::charLength(hint, i)) {
        if (hint[i] == '|') return {hint.substr(0, i), hint.substr(i + 1)};
    }
    return {hint, {}};
}

std::string readableName(const Control& control) {
    if (!control.accessibleName().empty()) return control.accessibleName();
    std::string name = readableCaption(control.caption());
    if (!name.empty()) return name;
    return trimmed(hintParts(control.hint()).first);
}

std::string readableDescription(const Control& control) {
    const auto [brief, more] = hintParts(control.hint());
    std::string description = trimmed(more);
    if (!description.empty()) return description;
    description = trimmed(brief);
    // A button known only by its hint "Save" already has "Save" as its name, so its description is
    // empty; with the caption "Keep" the hint would be read as the description.
    return description == readableName(control) ? std::string() : description;
}

}  // namespace zelpa::ui
