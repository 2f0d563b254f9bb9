#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelpa::files {

// The names of the regular files in `directory` whose name matches `pattern` ("*" for
// any run of characters, "?" for one), without regard to case, sorted by name. Links
// and everything that is not a regular file are left out. A missing directory has none.
std::vector<std::string> matchingFiles(std::string_view directory, std::string_view pattern);

// The names in `directory` matching `pattern` as above, of whatever kind (links,
// directories and FIFOs too), sorted by name: for a caller that says why it leaves one
// alone.
std::vector<std::string> matchingNames(std::string_view directory, std::string_view pattern);

}  // namespace zelpa::files
