#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/Cp932.h"

// Small helpers the desk window's files share.
namespace zelpa::deskparts {

inline constexpr const char* kHelpFileName = "zelpa.hlp";
// The notes on the screen, pasted again at the next start.
inline constexpr const char* kResumeFileName = "ZEL_AUTO.DAT";

// A text cut to the length a setting or a caption holds.
inline std::string cut(std::string_view text) {
    return std::string(cp932::cutBytes(text, cp932::kTextLimit));
}

// The caret after the first character of a text ("position 1").
inline std::size_t afterFirstCharacter(const std::string& text) {
    if (text.empty()) return 0;
    if (text.rfind("\r\n", 0) == 0) return 2;
    return cp932::charLength(text, 0);
}

}  // namespace zelpa::deskparts
