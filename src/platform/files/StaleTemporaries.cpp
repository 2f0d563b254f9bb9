#include "platform/files/StaleTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Error.h"
#include "platform/files/Files.h"

namespace zelpa::files {
namespace {

constexpr std::string_view kMarker = ".zelpa-";
constexpr std::size_t kRandomLength = 6;

bool isAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

bool isTemporaryFileName(std::string_view name) {
    if (name.size() < 1 + 1 + kMarker.size() + kRandomLength || name.front() != '.') return false;
    if (name.find('/') != std::string_view::npos) return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    for (const char c : random) {
        if (!isAlnum(c)) return false;
    }
    const std::string_view beforeRandom = name.substr(0, name.size() - kRandomLength);
    return beforeRandom.ends_with(kMarker) && beforeRandom.size() > 1 + kMarker.size();
}

std::vector<std::string> removeStaleTemporaryFiles(std::string_view directory) {
    std::vector<std::string> removed;
    std::string native;
    try {
        native = nativePath(directory);
    } catch (const Error&) {
        return removed;
    }
    const int dirFd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return removed;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return removed;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryFileName(name)) continue;
        const int fd = ::openat(dirFd, name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A writer holds its temporary file locked until it is renamed or deleted.
        const bool stale =
            ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (stale && ::unlinkat(dirFd, name.c_str(), 0) == 0) removed.push_back(name);
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

}  // namespace zelpa::files
