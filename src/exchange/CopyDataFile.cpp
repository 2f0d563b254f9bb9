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

// The source, open for reading. Other programs may go on reading and writing it. Only a
// regular file is read, and never through a symbolic link: the other directory of a
// transfer, or the own one, may hold a link planted to a private file of this user; a
// directory cannot be read, and a pipe or a device could block the program or never end.
class SourceFile {
public:
    explicit SourceFile(std::string_view path) {
        try {
            native_ = files::nativePath(path);
        } catch (const EncodingError&) {
            throw openError(path, EILSEQ);  // no file can have this name
        }
        const files::FileKind kind = files::kindOf(path);
        if (kind == files::FileKind::Missing) {
            struct stat st {};
            throw openError(path, ::lstat(native_.c_str(), &st) != 0 ? errno : ENOENT);
        }
        if (kind != files::FileKind::Regular) throw notRegular(path, kind);

        if (const int e = files::detail::injectedFault(FileOp::Open, native_)) {
            throw openError(path, e);
        }
        do {
            fd_ =
                ::open(native_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            // A link put at the name since the look above.
            if (errno == ELOOP) throw notRegular(path, files::FileKind::SymbolicLink);
            throw openError(path, errno);
        }
        // The name may have been given to something else since the look above.
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            const files::FileKind now =
                S_ISDIR(st.st_mode) ? files::FileKind::Directory : files::FileKind::Other;
            ::close(fd_);
            throw notRegular(path, now);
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
    static FileOpenError notRegular(std::string_view path, files::FileKind kind) {
        return FileOpenError(cp932::fromUtf8("ファイル ") + std::string(path) +
                                 cp932::fromUtf8(" は開けません（") + files::kindText(kind) +
                                 cp932::fromUtf8("）"),
                             kind == files::FileKind::Directory ? EISDIR : ELOOP);
    }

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

void createDestination(std::optional<files::AtomicFile>& out, const std::string& destination,
                       std::string_view temporaryMark) {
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
        out.emplace(destination,
                    files::WriteOptions{
                        .durable = true, .followLink = false, .temporaryMark = temporaryMark});
    } catch (const InOutError& e) {
        throw createError(destination, e.errorNumber());
    }
}

// Fills `out` with the bytes of `in`; `target` names the destination in the messages.
void copyBytes(SourceFile& in, std::string_view source, files::AtomicFile& out,
               const std::string& target) {
    // Until the caller commits, the copy is a temporary file beside the destination; any
    // failure drops it and leaves the destination as it was.
    const auto buffer = std::make_unique<char[]>(kCopyChunkSize);
    for (;;) {
        const ssize_t n = in.read(buffer.get(), kCopyChunkSize);
        if (n < 0) throw copyError(source, target, errno);
        const auto got = static_cast<std::size_t>(n);
        if (got > 0) {
            try {
                out.write(std::string_view(buffer.get(), got));
            } catch (const InOutError& e) {
                throw copyError(source, target, e.errorNumber());
            }
        }
        if (got < kCopyChunkSize) break;
    }
}

}  // namespace

StagedCopy::StagedCopy(std::string_view source, std::string_view destination,
                       std::string_view temporaryMark)
    : source_(source) {
    SourceFile in(source);
    target_ = absoluteDestination(destination);
    createDestination(out_, target_, temporaryMark);
    copyBytes(in, source, *out_, target_);
}

StagedCopy::~StagedCopy() = default;

void StagedCopy::place() {
    try {
        out_->commit();
    } catch (const InOutError& e) {
        throw copyError(source_, target_, e.errorNumber());
    }
}

bool StagedCopy::placeWithoutReplacing() {
    try {
        return out_->commitWithoutReplacing();
    } catch (const InOutError& e) {
        throw copyError(source_, target_, e.errorNumber());
    }
}

bool StagedCopy::linkWithoutReplacing() {
    try {
        return out_->linkWithoutReplacing();
    } catch (const InOutError& e) {
        throw copyError(source_, target_, e.errorNumber());
    }
}

void CopyDataFile(std::string_view source, std::string_view destination) {
    StagedCopy(source, destination).place();
}

}  // namespace zelpa
