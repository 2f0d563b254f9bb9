/*
 * Chooses the directory the program keeps its templates and help in. systemPlaces collects the
 * candidates from /proc, the environment and the installed locations, and programDirectory picks
 * among them, creating and filling the user's own directory if it comes to that. An empty string
 * in Places means that the place is not available. Nothing is cached, so each call of
 * posix::programDirectory looks again and may write files.
 */
#include "platform/system/ProgramDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/system/Posix.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"

namespace zelpa::programdir {
namespace {

constexpr const char* kTemplateFile = "DEFAULT.TPL";

// Looks at each file separately, so one failed copy does not stop the next. It runs whenever the
// user's directory is chosen, which brings back a deleted file.
void seed(const std::string& dir, const std::string& from) {
    if (from.empty()) return;
    for (const char* name : kSeededFiles) {
        const std::string target = dir + name;
        const std::string source = from + name;
        if (files::exists(target) || !files::exists(source)) continue;
        try {
            files::writeAll(target, files::readAll(source));
        } catch (const Error&) {
            // A file that cannot be copied is missing as if it was never installed; the
            // program reports a missing template file or help page where it needs it.
        }
    }
}

// A UTF-8 directory from outside as code page 932 with its "/"; empty when code page 932
// cannot name it.
std::string directoryFromOutside(const std::string& utf8) {
    try {
        return paths::withTrailingSlash(cp932::fromUtf8(utf8));
    } catch (const EncodingError&) {
        return {};
    }
}

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : "/tmp";
    }
    return home;
}

// A directory whose name cannot be converted counts as not writable, so the choice moves on
// instead of failing.
bool writable(const std::string& dirCp932) {
    try {
        return ::access(files::nativePath(dirCp932).c_str(), W_OK) == 0;
    } catch (const EncodingError&) {
        return false;
    }
}

}  // namespace

std::string programDirectory(const Places& places) {
    // Both conditions count: a writable directory without the template is passed over, and so is a
    // read-only one that holds it.
    if (places.programFileDirWritable && files::exists(places.programFileDir + kTemplateFile)) {
        return places.programFileDir;
    }
    if (!places.dataHome.empty()) {
        const std::string own = places.dataHome + "zelpa/";
        // seed handles failed copies itself, so a directory that was created is returned even if
        // it could not be filled.
        try {
            files::createDirectories(own);
            seed(own, places.installedData);
            return own;
        } catch (const Error&) {
            // Falls back below.
        }
    }
    if (!places.installedData.empty() && files::exists(places.installedData + kTemplateFile)) {
        return places.installedData;
    }
    // The last resort is returned unchecked: it may be read-only and lack the template.
    return places.programFileDir;
}

Places systemPlaces() {
    Places p;
    p.programFileDir = paths::withTrailingSlash(paths::directoryPart(posix::programFile()));
    p.programFileDirWritable = writable(p.programFileDir);

    // The copy beside the running program comes first, so a program in /opt/x/bin/ prefers
    // /opt/x/bin/../share/zelpa/ to a system-wide one. If none holds the template, installedData
    // stays empty.
    for (const std::string& candidate :
         {p.programFileDir + "../share/zelpa/", std::string("/usr/local/share/zelpa/"),
          std::string("/usr/share/zelpa/")}) {
        if (files::exists(candidate + kTemplateFile)) {
            p.installedData = candidate;
            break;
        }
    }

    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        p.dataHome = directoryFromOutside(xdg);
    }
    // Reached when XDG_DATA_HOME is unset or relative, and also when its name could not be
    // converted.
    if (p.dataHome.empty()) {
        std::string home = homeDirectory();
        if (home.empty() || home.back() != '/') home += '/';
        p.dataHome = directoryFromOutside(home + ".local/share");
    }
    return p;
}

}  // namespace zelpa::programdir

namespace zelpa::posix {

std::string programDirectory() {
    return programdir::programDirectory(programdir::systemPlaces());
}

}  // namespace zelpa::posix
