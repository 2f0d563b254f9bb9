/*
 * Lists a directory's entries by wildcard for both public functions through one helper. It turns
 * the directory into a native path, filters the UTF-8 names found there and converts the matches
 * to code page 932. A directory that cannot be converted or opened gives an empty list, not an
 * error.
 */
#include "platform/files/Listing.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"

namespace zelpa::files {

namespace {

std::vector<std::string> matching(std::string_view directory, std::string_view pattern,
                                  bool regularOnly) {
    std::vector<std::string> out;
    std::string native;
    try {
        native = nativePath(directory);
    } catch (const Error&) {
        return out;
    }
    DIR* d = ::opendir(native.c_str());
    if (!d) return out;
    const std::string wanted(pattern);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // FNM_PERIOD makes a leading dot match only a dot in the pattern, so "*" skips
        // ".ZEL_3.TMP.zelpa-Ab12Cd".
        if (::fnmatch(wanted.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
        struct stat st {};
        const std::string path =
            native + (native.empty() || native.back() == '/' ? "" : "/") + name;
        // lstat judges a link as itself, so regularOnly drops it; an entry deleted since readdir
        // is skipped.
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (regularOnly && !S_ISREG(st.st_mode)) continue;
        try {
            out.push_back(cp932::fromUtf8(name));
        } catch (const Error&) {
            // A name the program cannot hold is not copied.
        }
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> matchingFiles(std::string_view directory, std::string_view pattern) {
    return matching(directory, pattern, true);
}

std::vector<std::string> matchingNames(std::string_view directory, std::string_view pattern) {
    return matching(directory, pattern, false);
}

}  // namespace zelpa::files
