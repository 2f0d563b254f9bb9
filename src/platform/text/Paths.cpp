#include "platform/text/Paths.h"

#include "platform/text/Cp932.h"

namespace zelpa::paths {
namespace {

// Position just after the last delimiter, or 0.
std::size_t afterLastDelimiter(std::string_view path, std::string_view delimiters) {
    std::size_t after = 0;
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t len = cp932::charLength(path, i);
        if (len == 1 && delimiters.find(path[i]) != std::string_view::npos) after = i + 1;
        i += len;
    }
    return after;
}

}  // namespace

std::string directoryPart(std::string_view path, std::string_view delimiters) {
    return std::string(path.substr(0, afterLastDelimiter(path, delimiters)));
}

std::string fileNamePart(std::string_view path, std::string_view delimiters) {
    return std::string(path.substr(afterLastDelimiter(path, delimiters)));
}

std::string withTrailingSlash(std::string_view directory) {
    std::string d(directory);
    // The last character is "/" only when it is not the second byte of a double-byte
    // character; '/' (0x2F) is never such a byte, so a plain test is exact.
    if (d.empty() || d.back() != '/') d += '/';
    return d;
}

}  // namespace zelpa::paths
