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

// The name a temporary file was written for: ".ZEL_3.TMP.zelpa-Ab12Cd" is "ZEL_3.TMP".
std::string targetName(const std::string& temporary) {
    return temporary.substr(1, temporary.size() - 1 - kMarker.size() - kRandomLength);
}

std::string markOf(const std::string& temporary) {
    return temporary.substr(temporary.size() - kRandomLength);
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
    // The dead writers' files, each held open (and locked) until it is dealt with.
    struct Stale {
        std::string name;
        int fd;
        struct stat st;
        bool named;  // its file also has the name it was written for (a second name)
    };
    std::vector<Stale> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryFileName(name)) continue;
        const int fd = ::openat(dirFd, name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A writer holds its temporary file locked until it is renamed or deleted.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        struct stat base {};
        const bool named =
            ::fstatat(dirFd, targetName(name).c_str(), &base, AT_SYMLINK_NOFOLLOW) == 0 &&
            base.st_dev == st.st_dev && base.st_ino == st.st_ino;
        stale.push_back({name, fd, st, named});
    }
    // Files written under one mark are one group (a sent note: its text, its picture and
    // its command file, which is named last, by a rename). A group whose closing file is
    // still here under its temporary name was cut short: the names its other files were
    // given go again, where they still are those files, so that no half-sent note stays.
    for (const Stale& s : stale) {
        if (!s.named) continue;
        bool unfinished = false;
        for (const Stale& other : stale) {
            if (!other.named && markOf(other.name) == markOf(s.name) &&
                targetName(other.name) == kGroupClosingName) {
                unfinished = true;
            }
        }
        if (unfinished && ::unlinkat(dirFd, targetName(s.name).c_str(), 0) == 0) {
            removed.push_back(targetName(s.name));
        }
    }
    for (const Stale& s : stale) {
        if (::unlinkat(dirFd, s.name.c_str(), 0) == 0) removed.push_back(s.name);
        ::close(s.fd);
    }
    ::closedir(dir);
    return removed;
}

}  // namespace zelpa::files
