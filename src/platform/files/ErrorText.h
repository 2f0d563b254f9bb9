#pragma once

#include <string>
#include <string_view>

namespace zelpa::files {

// A short Japanese description of a system error number (code page 932).
std::string describeError(int errorNumber);

// "ファイル <path> <what>（<reason>）" as code page 932; `whatUtf8` is the verb phrase.
std::string fileErrorText(std::string_view pathCp932, std::string_view whatUtf8, int errorNumber);

}  // namespace zelpa::files
