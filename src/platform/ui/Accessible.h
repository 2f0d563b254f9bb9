#pragma once

// What a screen reader says for a control: its name and its description, in code page 932.
// The toolkit's peers hand these to the desktop's accessibility interface.

#include <string>
#include <string_view>
#include <utility>

namespace zelpa::ui {

class Control;

// A caption as it is read out: a Japanese-style accelerator "(&N)" goes whole, another
// "&" before an accelerator letter goes alone, and "&&" is one ampersand.
std::string readableCaption(std::string_view caption);

// A hint's two parts, "short|long": the tooltip's words and the longer explanation
// (empty when the hint has no "|").
std::pair<std::string_view, std::string_view> hintParts(std::string_view hint);

// The control's name: its accessible name when it has one, else its caption as read
// out, else the short part of its hint.
std::string readableName(const Control& control);

// The control's description: the long part of its hint, else the short part when that
// is not already the name.
std::string readableDescription(const Control& control);

}  // namespace zelpa::ui
