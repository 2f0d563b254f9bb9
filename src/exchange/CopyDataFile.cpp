#include "exchange/CopyDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/files/ErrorText.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"

namespace zelpa {
namespace {

using files::FileOp;

FileOpenError openError(std::string_view source, int err) {
    return FileOpenError(
        cp932::fromUtf8("ファイル ") + std::string(source) + cp932::fromUtf8(" は開けません"), err);
}

FileCreateError createError(std::string_view destination, int err) {
    return FileCreateError(cp932::fromUtf8("ファイル ") + std::string(destination) +
                               cp932::fromUtf8(" を作成できません"),
                           err);
}

InOutError copyError(std::string_view source, std::string_view destination, int err) {
    return InOutError(cp932::fromUtf8("ファイル ") + std::string(source) + cp932::fromUtf8(" を ") +
                          std::string(destination) + cp932::fromUtf8(" にコピーできません（") +
                          files::describeError(err) + cp932::fromUtf8("）"),
                      err);
}

// The source, open for reading. Other programs may go on reading and writing it.
class SourceFile {
public:
    explicit SourceFile(std::string_view path) {
        try {
            native_ = files::nativePath(path);
        } catch (const EncodingError&) {
            throw openError(path, EILSEQ);  // no file can have this name
        }
        // Only a regular file is copied: a directory cannot be read, and a pipe or a
        // device could block the program or never end.
        struct stat st {};
        if (::stat(native_.c_str(), &st) != 0) throw openError(path, errno);
        if (!S_ISREG(st.st_mode)) throw openError(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);

        if (const int e = files::detail::injectedFault(FileOp::Open, native_)) {
            throw openError(path, e);
        }
        do {
            fd_ = ::open(native_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) throw openError(path, errno);
        // The name may have been replaced by something else since the check above.
        int err = 0;
        if (::fstat(fd_, &st) != 0) {
            err = errno;
        } else if (!S_ISREG(st.st_mode)) {
            err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        }
        if (err != 0) {
            ::close(fd_);
            throw openError(path, err);
        }
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    }
    ~SourceFile() { ::close(fd_); }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // Reads up to `size` bytes; -1 with errno set on failure.
    ssize_t read(char* buffer, std::size_t size) {
        for (;;) {
            if (const int e = files::detail::injectedFault(FileOp::Read, native_)) {
                errno = e;
                return -1;
            }
            const ssize_t n = ::read(fd_, buffer, size);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }

private:
    std::string native_;
    int fd_ = -1;
};

// The destination as an absolute code page 932 path: a relative one gets the current
// directory in front. Nothing else about the path is changed.
std::string absoluteDestination(std::string_view destination) {
    if (!destination.empty() && destination.front() == '/') return std::string(destination);
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec) throw createError(destination, ec.value());
    std::string directory;
    try {
        directory = cp932::fromUtf8(current.native());
    } catch (const EncodingError&) {
        // The current directory has a name code page 932 cannot hold; the destination
        // cannot be named in the program's texts, so it is not created.
        throw createError(destination, EILSEQ);
    }
    return paths::withTrailingSlash(directory) + std::string(destination);
}

void createDestination(std::optional<files::AtomicFile>& out, const std::string& destination) {
    std::string native;
    try {
        native = files::nativePath(destination);
    } catch (const EncodingError&) {
        throw createError(destination, EILSEQ);
    }
    // A directory cannot be replaced by a file.
    struct stat st {};
    if (::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw createError(destination, EISDIR);
    }
    try {
        out.emplace(destination, files::WriteOptions{.durable = true, .followLink = false});
    } catch (const InOutError& e) {
        throw createError(destination, e.errorNumber());
    }
}

}  // namespace

void CopyDataFile(std::string_view source, std::string_view destination) {
    SourceFile in(source);
    const std::string target = absoluteDestination(destination);
    std::optional<files::AtomicFile> out;
    createDestination(out, target);

    // Until commit() the copy is a temporary file beside the destination; any failure
    // below drops it and leaves the destination as it was.
    const auto buffer = std::make_unique<char[]>(kCopyChunkSize);
    for (;;) {
        const ssize_t n = in.read(buffer.get(), kCopyChunkSize);
        if (n < 0) throw copyError(source, target, errno);
        const auto got = static_cast<std::size_t>(n);
        if (got > 0) {
            try {
                out->write(std::string_view(buffer.get(), got));
            } catch (const InOutError& e) {
                throw copyError(source, target, e.errorNumber());
            }
        }
        if (got < kCopyChunkSize) break;
    }
    try {
        out->commit();
    } catch (const InOutError& e) {
        throw copyError(source, target, e.errorNumber());
    }
}

}  // namespace zelpa
