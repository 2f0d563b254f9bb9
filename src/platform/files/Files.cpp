#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/Error.h"
#include "platform/files/ErrorText.h"
#include "platform/files/FaultSeam.h"
#include "platform/text/Cp932.h"

namespace zelpa::files {
namespace {

[[noreturn]] void throwFileError(std::string_view path, std::string_view what, int err) {
    throw InOutError(fileErrorText(path, what, err), err);
}

// Runs the seam first; returns false with errno set when the seam fails the operation.
bool allowed(FileOp op, const std::string& native) {
    if (const int e = detail::injectedFault(op, native)) {
        errno = e;
        return false;
    }
    return true;
}

int openFile(const std::string& native, int flags, mode_t mode = 0) {
    if (!allowed(FileOp::Open, native)) return -1;
    int fd;
    do {
        fd = ::open(native.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

mode_t processUmask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mask;
}

std::string nativeDirectoryOf(const std::string& native) {
    const auto slash = native.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return native.substr(0, slash);
}

std::string nativeBaseName(const std::string& native) {
    const auto slash = native.rfind('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

void syncDirectory(const std::string& dir) {
    if (!allowed(FileOp::Sync, dir)) return;  // a directory that cannot be synced is no loss
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string nativePath(std::string_view path) { return cp932::toUtf8(path); }

bool exists(std::string_view path) {
    struct stat st{};
    return ::stat(nativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(std::string_view path) {
    struct stat st{};
    return ::stat(nativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void remove(std::string_view path) {
    const std::string native = nativePath(path);
    if (!allowed(FileOp::Delete, native) || ::unlink(native.c_str()) != 0) {
        if (errno == ENOENT) return;
        throwFileError(path, "を削除できません", errno);
    }
}

std::int64_t size(std::string_view path) {
    struct stat st{};
    if (::stat(nativePath(path).c_str(), &st) != 0) {
        throwFileError(path, "の大きさを調べられません", errno);
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t modificationTime(std::string_view path) {
    struct stat st{};
    if (::stat(nativePath(path).c_str(), &st) != 0) {
        throwFileError(path, "の時刻を調べられません", errno);
    }
    return static_cast<std::int64_t>(st.st_mtime);
}

std::uint64_t freeBytes(std::string_view directory) {
    struct statvfs vfs{};
    if (::statvfs(nativePath(directory).c_str(), &vfs) != 0) {
        const int err = errno;
        throw InOutError(cp932::fromUtf8("ディレクトリ ") + std::string(directory) +
                             cp932::fromUtf8(" の空き容量を調べられません（") +
                             describeError(err) + cp932::fromUtf8("）"),
                         err);
    }
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

void createDirectories(std::string_view directory) {
    const std::string native = nativePath(directory);
    for (std::size_t pos = 1; pos <= native.size(); ++pos) {
        if (pos != native.size() && native[pos] != '/') continue;
        const std::string part = native.substr(0, pos);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            const int err = errno;
            throw InOutError(cp932::fromUtf8("ディレクトリ ") + std::string(directory) +
                                 cp932::fromUtf8(" を作成できません（") + describeError(err) +
                                 cp932::fromUtf8("）"),
                             err);
        }
    }
}

std::string readAll(std::string_view path) {
    const std::string native = nativePath(path);
    const int fd = openFile(native, O_RDONLY);
    if (fd < 0) throwFileError(path, "を開けません", errno);
    std::string data;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n;
        if (!allowed(FileOp::Read, native)) {
            n = -1;
        } else {
            n = ::read(fd, buf, sizeof buf);
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throwFileError(path, "を読み込めません", err);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

// ---- TextReader

TextReader::TextReader(std::string_view path) : data_(readAll(path)) {}

TextReader TextReader::fromBytes(std::string bytes) {
    TextReader r;
    r.data_ = std::move(bytes);
    return r;
}

std::string TextReader::readLine(std::size_t limit) {
    if (atEnd()) return {};
    const std::size_t lf = data_.find('\n', pos_);
    std::size_t end = (lf == std::string::npos) ? data_.size() : lf;
    const std::size_t next = (lf == std::string::npos) ? data_.size() : lf + 1;
    if (lf != std::string::npos && end > pos_ && data_[end - 1] == '\r') --end;
    const std::size_t len = std::min(end - pos_, limit);
    std::string line = data_.substr(pos_, len);
    pos_ = next;
    return line;
}

// ---- AtomicFile

AtomicFile::AtomicFile(std::string_view path, WriteOptions options)
    : path_(path), target_(nativePath(path)), options_(options) {
    if (options_.followLink) {
        struct stat lst{};
        if (::lstat(target_.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
            if (char* real = ::realpath(target_.c_str(), nullptr)) {
                target_ = real;
                std::free(real);
            }
        }
    }
    std::string pattern = nativeDirectoryOf(target_) + "/." + nativeBaseName(target_) + ".XXXXXX";
    if (!allowed(FileOp::Open, target_)) throwFileError(path_, "を作成できません", errno);
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) throwFileError(path_, "を作成できません", errno);
    temp_ = pattern;
    // The new file takes the permissions of the regular file it replaces (never those of
    // a file a link points to, and never set-user or set-group ID), else the usual ones.
    struct stat st{};
    mode_t mode = 0666 & ~processUmask();
    if (::lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 01777;
    ::fchmod(fd_, mode);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFile::fail(const char* what, int err) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    ::unlink(temp_.c_str());
    temp_.clear();
    throwFileError(path_, what, err);
}

void AtomicFile::write(std::string_view bytes) {
    if (fd_ < 0) throwFileError(path_, "に書き込めません", EBADF);
    while (!bytes.empty()) {
        if (!allowed(FileOp::Write, target_)) fail("に書き込めません", errno);
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("に書き込めません", errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFile::commit() {
    if (fd_ < 0) throwFileError(path_, "に書き込めません", EBADF);
    const bool durable = options_.durable && detail::diskFlushesEnabled();
    if (durable) {
        if (!allowed(FileOp::Sync, target_) || ::fsync(fd_) != 0) {
            fail("に書き込めません", errno);
        }
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        fail("に書き込めません", errno);
    }
    fd_ = -1;
    if (!allowed(FileOp::Rename, target_) || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail("を置き換えられません", errno);
    }
    committed_ = true;
    if (durable) syncDirectory(nativeDirectoryOf(target_));
}

// ---- TextWriter

namespace {
constexpr std::size_t kWriteBuffer = 64 * 1024;
}

TextWriter::TextWriter(std::string_view path, WriteOptions options) : file_(path, options) {
    buffer_.reserve(kWriteBuffer + 512);
}

void TextWriter::writeLine(std::string_view line) {
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() >= kWriteBuffer) flush();
}

void TextWriter::flush() {
    file_.write(buffer_);
    buffer_.clear();
}

void TextWriter::commit() {
    flush();
    file_.commit();
}

void writeAll(std::string_view path, std::string_view bytes, WriteOptions options) {
    AtomicFile f(path, options);
    f.write(bytes);
    f.commit();
}

}  // namespace zelpa::files
