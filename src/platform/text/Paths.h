#pragma once

#include <string>
#include <string_view>

// Path rules on code page 932 texts. Directories end with "/"; a path is built by plain
// concatenation of a directory and a name.
namespace zelpa::paths {

inline constexpr std::string_view kDelimiters = "/";

// Everything up to and including the last delimiter, stepping over double-byte
// characters as whole characters (their second byte is never taken for a delimiter).
// Empty when the path has no delimiter.
std::string directoryPart(std::string_view path, std::string_view delimiters = kDelimiters);

// Everything after the last delimiter.
std::string fileNamePart(std::string_view path, std::string_view delimiters = kDelimiters);

// The directory with "/" appended when its last character is not one; "" becomes "/".
std::string withTrailingSlash(std::string_view directory);

}  // namespace zelpa::paths
