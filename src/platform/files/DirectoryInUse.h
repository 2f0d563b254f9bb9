#pragma once

#include <string_view>

namespace zelpa::files {

// Whether another running copy of the program uses `directory` (code page 932, ending
// with "/") as its data directory: it holds the lock on the directory's lock file. Only
// looks: nothing is created or locked. Never throws.
bool directoryInUse(std::string_view directory);

}  // namespace zelpa::files
