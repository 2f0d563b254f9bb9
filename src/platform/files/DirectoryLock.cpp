/*
 * Takes a write lock on the lock file and ties it to an object that owns the descriptor. acquire()
 * starts from a Failed object and fills in status and message on its way out, so callers read the
 * outcome from the object. The descriptor is stored only on success; a move hands it over, and
 * release() closes it.
 */
#include "platform/files/DirectoryLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Error.h"
#include "platform/files/ErrorText.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"

namespace zelpa::files {

DirectoryLock DirectoryLock::acquire(std::string_view directory) {
    DirectoryLock lock;
    const std::string path = std::string(directory) + std::string(kLockFileName);
    std::string native;
    try {
        native = nativePath(path);
    } catch (const Error& e) {
        lock.message_ = e.message();
        return lock;
    }
    // O_NOFOLLOW: a link planted at the lock file's name is never opened.
    const int fd =
        ::open(native.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        const int err = errno;
        // O_NOFOLLOW refuses a link with ELOOP, which would read as a loop of links.
        lock.message_ = err == ELOOP
                            ? cp932::fromUtf8("ファイル ") + path +
                                  cp932::fromUtf8(" を作成できません（シンボリックリンクです）")
                            : fileErrorText(path, "を作成できません", err);
        return lock;
    }
    // Start and length stay zero, which covers the whole file whatever its size; l_pid must be
    // zero too for the F_OFD commands.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // An injected error skips fcntl and then takes the same path as a real one, so a hook that
    // returns EAGAIN gives InUse.
    int err = detail::injectedFault(FileOp::Lock, native);
    if (err == 0 && ::fcntl(fd, F_OFD_SETLK, &fl) != 0) err = errno;
    if (err != 0) {
        ::close(fd);
        if (err == EAGAIN || err == EACCES) {
            lock.status_ = Status::InUse;
            lock.message_ = cp932::fromUtf8("ﾃﾞｨﾚｸﾄﾘ ") + std::string(directory) +
                            cp932::fromUtf8(" は他の Zelpa が使用中です。終了します。");
        } else {
            // A network share without a lock service, or a file system that has none.
            const bool noLocks =
                err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL;
            if (noLocks) lock.status_ = Status::Unsupported;
            lock.message_ = fileErrorText(path, "をロックできません", err);
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.status_ = Status::Held;
    return lock;
}

DirectoryLock::~DirectoryLock() {
    release();
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : fd_(other.fd_), status_(other.status_), message_(std::move(other.message_)) {
    // Without this the source's destructor would close the descriptor and drop the lock that has
    // just moved here.
    other.fd_ = -1;
    other.status_ = Status::Failed;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        // Its own descriptor goes first; overwriting fd_ would leave it open and its directory
        // locked.
        release();
        fd_ = other.fd_;
        status_ = other.status_;
        message_ = std::move(other.message_);
        other.fd_ = -1;
        other.status_ = Status::Failed;
    }
    return *this;
}

void DirectoryLock::release() noexcept {
    if (fd_ >= 0) ::close(fd_);  // closing the description drops its lock
    fd_ = -1;
    // InUse and Unsupported stay as they are, so the reason for a refused lock can still be read
    // after a release.
    if (status_ == Status::Held) status_ = Status::Failed;
}

}  // namespace zelpa::files
