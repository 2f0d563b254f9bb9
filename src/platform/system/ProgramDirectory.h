#pragma once

#include <string>

// The program directory: where DEFAULT.TPL, zelpa.hlp and the user's template files live,
// where the template editor saves, and what the first start proposes as the data
// directory. It must be a directory the user can write.
namespace zelpa::programdir {

// The places the rule looks at. All paths are code page 932 directories ending in "/".
struct Places {
    std::string programFileDir;  // the directory of the running program file
    bool programFileDirWritable = false;
    std::string installedData;  // the installed shared files, <prefix>/share/zelpa/
    std::string dataHome;       // $XDG_DATA_HOME, by default ~/.local/share/
};

// The files a fresh program directory is given from the installed shared files.
inline constexpr const char* kSeededFiles[] = {"DEFAULT.TPL", "zelpa.hlp"};

// The program file's own directory when DEFAULT.TPL lies beside it and it is writable (a
// build tree, a portable copy). Otherwise <dataHome>zelpa/, created when missing, with
// each of kSeededFiles copied there from `installedData` when it is missing there (a file
// the user already has is never replaced). When that directory cannot be made, the
// installed shared files themselves (read-only, but the templates and the help are
// found), or the program file's directory when those are not there either.
std::string programDirectory(const Places& places);

// The places of this process: the program file from /proc/self/exe, the installed files
// in ../share/zelpa/ beside its bin/ directory (else /usr/local/share/zelpa/ or
// /usr/share/zelpa/, the first holding DEFAULT.TPL), and the XDG data home.
Places systemPlaces();

}  // namespace zelpa::programdir
