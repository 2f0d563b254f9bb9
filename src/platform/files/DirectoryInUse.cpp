/*
 * Asks the kernel whether anyone holds the lock that DirectoryLock::acquire takes on the same file
 * name, through a descriptor opened only for reading. A name that cannot be converted, a failed
 * open and a failed query all count as not in use.
 */
#include "platform/files/DirectoryInUse.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/Error.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/Files.h"

namespace zelpa::files {

bool directoryInUse(std::string_view directory) {
    std::string native;
    try {
        native = nativePath(std::string(directory) + std::string(kLockFileName));
    } catch (const Error&) {
        return false;
    }
    // A running copy keeps its lock file; without one nobody holds the directory.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    struct flock fl {};
    // The query describes a write lock, which conflicts with a lock of either kind; l_type comes
    // back as F_UNLCK when nothing stands in its way.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace zelpa::files
