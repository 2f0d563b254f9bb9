#pragma once

#include <string>
#include <string_view>

// One running copy per data directory: a copy holds an open file description lock
// (fcntl F_OFD_SETLK, which network file systems honour where they can) on the lock file
// in the data directory for as long as it runs. The lock goes with the process, however
// it ends, so a crashed copy never leaves a directory locked.
namespace zelpa::files {

inline constexpr std::string_view kLockFileName = "ZELPA.LCK";

class DirectoryLock {
public:
    enum class Status {
        Held,         // this copy now holds the directory
        InUse,        // another running copy holds it
        Unsupported,  // the file system holding the directory has no locks (see message())
        Failed,       // the lock file cannot be opened or locked (see message())
    };

    DirectoryLock() = default;
    // Tries to take the lock of `directory` (code page 932, ending with "/") without
    // waiting. Never throws.
    static DirectoryLock acquire(std::string_view directory);
    ~DirectoryLock();
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    Status status() const noexcept { return status_; }
    bool held() const noexcept { return status_ == Status::Held; }
    // For every status but Held: why the lock was not taken, code page 932.
    const std::string& message() const noexcept { return message_; }
    // Gives the lock up (also done by the destructor).
    void release() noexcept;

private:
    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string message_;
};

}  // namespace zelpa::files
