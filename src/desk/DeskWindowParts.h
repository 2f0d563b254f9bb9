#pragma once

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

}  // namespace zelpa::deskparts
