#include "platform/system/Posix.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"

namespace zelpa::posix {

std::string settingsDirectory() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.config";
    }
    const std::string dir = paths::withTrailingSlash(cp932::fromUtf8(base)) + "zelpa/";
    files::createDirectories(dir);
    return dir;
}

std::string programFile() {
    std::string buf(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n <= 0) return {};
    buf.resize(static_cast<std::size_t>(n));
    return cp932::fromUtf8(buf);
}

}  // namespace zelpa::posix
