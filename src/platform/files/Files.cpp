/*
 * Works on files named by code page 932 paths: nativePath() gives the UTF-8 name for the system
 * calls, while messages keep the path as the caller wrote it. Reading goes through readAll(),
 * which loads a whole file that TextReader then walks in memory. Writing goes from TextWriter to
 * AtomicFile, whose constructor makes a temporary file beside the target; write() fills it, and
 * one of the commit calls flushes it and gives it the final name. A writer that fails removes its
 * temporary file in fail() before the error is thrown.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/Error.h"
#include "platform/files/ErrorText.h"
#include "platform/files/FaultSeam.h"
#include "platform/files/Placing.h"
#include "platform/text/Cp932.h"

namespace zelpa::files {
namespace {

// Callers pass errno as an argument, so its value is copied before the message is built and can no
// longer change.
[[noreturn]] void throwFileError(std::string_view path, std::string_view what, int err) {
    throw InOutError(fileErrorText(path, what, err), err);
}

// Runs the seam first; returns false with errno set when the seam fails the operation.
bool allowed(FileOp op, const std::string& native) {
    // Setting errno lets a caller write `!allowed(...) || call() != 0` and report an injected and
    // a real failure in the same way.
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

// umask() gives the old mask only by setting a new one, so the old one is put back at once. The
// static keeps the result, so the short moment with 022 in force comes only once per process.
mode_t processUmask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mask;
}

// "/d/a.txt" gives "/d", "a.txt" gives "." and "/a.txt" gives "/", so the result can be opened as
// a directory in all three cases.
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

// Failures are swallowed because the commit calls come here after the file has its new name, when
// an error could no longer undo anything.
void syncDirectory(const std::string& dir) {
    if (!allowed(FileOp::Sync, dir)) return;  // a directory that cannot be synced is no loss
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string nativePath(std::string_view path) {
    return cp932::toUtf8(path);
}

// A path that is not code page 932 throws here, while kindOf() and stamp() treat such a path as
// absent.
bool exists(std::string_view path) {
    struct stat st {};
    return ::lstat(nativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool occupied(std::string_view path) {
    struct stat st {};
    return ::lstat(nativePath(path).c_str(), &st) == 0;
}

FileKind kindOf(std::string_view path) {
    struct stat st {};
    try {
        if (::lstat(nativePath(path).c_str(), &st) != 0) return FileKind::Missing;
    } catch (const Error&) {
        return FileKind::Missing;
    }
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (S_ISDIR(st.st_mode)) return FileKind::Directory;
    if (S_ISLNK(st.st_mode)) return FileKind::SymbolicLink;
    return FileKind::Other;
}

std::string kindText(FileKind kind) {
    const char* what = "特殊ファイルです";
    switch (kind) {
        case FileKind::Directory:
            what = "ディレクトリです";
            break;
        case FileKind::SymbolicLink:
            what = "シンボリックリンクです";
            break;
        case FileKind::Missing:
            what = "ファイルがありません";
            break;
        case FileKind::Regular:
            what = "通常のファイルです";
            break;
        case FileKind::Other:
            break;
    }
    return cp932::fromUtf8(what);
}

std::string notRegularFileText(std::string_view path, FileKind kind) {
    return cp932::fromUtf8("ファイル ") + std::string(path) +
           cp932::fromUtf8(" は通常のファイルではありません（") + kindText(kind) +
           cp932::fromUtf8("）");
}

void rename(std::string_view from, std::string_view to) {
    const std::string a = nativePath(from), b = nativePath(to);
    // The seam is given the new name, so a hook picks its file by what it is about to become.
    if (!allowed(FileOp::Rename, b) || ::rename(a.c_str(), b.c_str()) != 0) {
        throwFileError(to, "に名前を変えられません", errno);
    }
}

// link() refuses a name that is in use, so the second name is first made under a temporary name in
// the target's directory and then renamed over the target. At no moment is the target's name
// missing.
void linkReplace(std::string_view from, std::string_view to) {
    const std::string a = nativePath(from), b = nativePath(to);
    static unsigned counter = 0;
    char suffix[8];
    // Process 1234 on its first call gets 12340 + 1, written as "012341". The remainder keeps the
    // number at six digits, which fit the buffer with their terminating zero.
    std::snprintf(suffix, sizeof suffix, "%06u",
                  (static_cast<unsigned>(::getpid()) * 10u + ++counter) % 1000000u);
    const std::string temp = nativeDirectoryOf(b) + "/." + nativeBaseName(b) + ".zelpa-" + suffix;
    ::unlink(temp.c_str());
    if (!allowed(FileOp::Rename, b) || ::link(a.c_str(), temp.c_str()) != 0) {
        throwFileError(to, "を作成できません", errno);
    }
    if (::rename(temp.c_str(), b.c_str()) != 0) {
        // Kept because the unlink that follows may set errno itself.
        const int err = errno;
        ::unlink(temp.c_str());
        throwFileError(to, "を置き換えられません", err);
    }
}

void removeTemporary(std::string_view path) noexcept {
    try {
        ::unlink(nativePath(path).c_str());
    } catch (...) {
        // A name the file system cannot take was never made.
    }
}

void flushDirectoryOf(std::string_view path) {
    if (detail::diskFlushesEnabled()) syncDirectory(nativeDirectoryOf(nativePath(path)));
}

// A link to a directory counts, since stat follows it; kindOf() reports the same name as
// SymbolicLink.
bool directoryExists(std::string_view path) {
    struct stat st {};
    return ::stat(nativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void remove(std::string_view path) {
    const std::string native = nativePath(path);
    if (!allowed(FileOp::Delete, native) || ::unlink(native.c_str()) != 0) {
        // A hook that returns ENOENT ends here too and makes the call succeed as for a missing
        // file.
        if (errno == ENOENT) return;
        throwFileError(path, "を削除できません", errno);
    }
}

std::int64_t size(std::string_view path) {
    struct stat st {};
    // stat follows links, so for a link this is the size of the file it points to, whereas stamp()
    // gives nothing for a link.
    if (::stat(nativePath(path).c_str(), &st) != 0) {
        throwFileError(path, "の大きさを調べられません", errno);
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t modificationTime(std::string_view path) {
    struct stat st {};
    if (::stat(nativePath(path).c_str(), &st) != 0) {
        throwFileError(path, "の時刻を調べられません", errno);
    }
    return static_cast<std::int64_t>(st.st_mtime);
}

std::optional<FileStamp> stamp(std::string_view path) {
    struct stat st {};
    try {
        if (::lstat(nativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    } catch (const Error&) {
        return {};
    }
    constexpr std::int64_t ns = 1'000'000'000;
    // A time of 2 s and 5 ns becomes 2000000005. The change time is kept beside the modification
    // time because a program can set the latter back, and doing so moves the former.
    return FileStamp{.device = static_cast<std::uint64_t>(st.st_dev),
                     .inode = static_cast<std::uint64_t>(st.st_ino),
                     .size = static_cast<std::int64_t>(st.st_size),
                     .modifiedNs = st.st_mtim.tv_sec * ns + st.st_mtim.tv_nsec,
                     .changedNs = st.st_ctim.tv_sec * ns + st.st_ctim.tv_nsec};
}

std::uint64_t freeBytes(std::string_view directory) {
    struct statvfs vfs {};
    if (::statvfs(nativePath(directory).c_str(), &vfs) != 0) {
        const int err = errno;
        throw InOutError(cp932::fromUtf8("ディレクトリ ") + std::string(directory) +
                             cp932::fromUtf8(" の空き容量を調べられません（") + describeError(err) +
                             cp932::fromUtf8("）"),
                         err);
    }
    // Free blocks are counted in units of f_frsize: 1000 blocks of 4096 bytes give 4096000. The
    // cast comes first so that the product is computed in 64 bits.
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

void createDirectories(std::string_view directory) {
    const std::string native = nativePath(directory);
    // Each prefix that ends before a slash is created in turn, then the whole path: "a/b/" makes
    // "a", "a/b" and "a/b/", the last of which already exists. Starting at 1 skips a leading
    // slash, and an empty path does nothing.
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

namespace {

// Why a file of this type is never read.
[[noreturn]] void refuseType(std::string_view path, mode_t mode) {
    // isRefusedFile() recognises a refusal by the numbers thrown here, EISDIR, ELOOP and EINVAL,
    // so both places must change together.
    if (S_ISDIR(mode)) throwFileError(path, "を読み込めません", EISDIR);
    if (S_ISLNK(mode)) {
        throw InOutError(cp932::fromUtf8("ファイル ") + std::string(path) +
                             cp932::fromUtf8(" はシンボリックリンクなので読み込みません"),
                         ELOOP);
    }
    throw InOutError(cp932::fromUtf8("ファイル ") + std::string(path) +
                         cp932::fromUtf8(" は通常のファイルではないので読み込みません"),
                     EINVAL);
}

}  // namespace

// Type and size are checked on the open descriptor, not on the name. They therefore belong to the
// very file that is read, even when another file takes the name in between.
std::string readAll(std::string_view path, ReadOptions options) {
    const std::string native = nativePath(path);
    // O_NONBLOCK: opening a FIFO without a writer, or a device, never waits.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | (options.followLink ? 0 : O_NOFOLLOW);
    const int fd = openFile(native, flags);
    if (fd < 0) {
        const int err = errno;
        struct stat lst {};
        // ELOOP comes from a link at the name itself or from a loop among the directories above
        // it. In the second case lstat fails as well, and the plain open error is reported.
        if (err == ELOOP && ::lstat(native.c_str(), &lst) == 0) refuseType(path, lst.st_mode);
        throwFileError(path, "を開けません", err);
    }
    // Closes the descriptor on every way out below, including the throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throwFileError(path, "を開けません", errno);
    if (!S_ISREG(st.st_mode)) refuseType(path, st.st_mode);
    // A file of exactly the limit is accepted: with the default of 1048576 bytes, one of 1048577
    // is refused before any of it is read.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > options.limit) {
        throw InOutError(cp932::fromUtf8("ファイル ") + std::string(path) +
                             cp932::fromUtf8(" は大きすぎるので壊れているとみなします（") +
                             std::to_string(st.st_size) + cp932::fromUtf8(" バイト）"),
                         EFBIG);
    }
    std::string data;
    // The size only reserves memory. The loop reads until read() gives 0, so a file that shrank or
    // grew since fstat is taken at its present length.
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n;
        if (!allowed(FileOp::Read, native)) {
            // Joins the path of a real read error, so an injected EINTR leads to another round,
            // which asks the hook again.
            n = -1;
        } else {
            n = ::read(fd, buf, sizeof buf);
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(path, "を読み込めません", errno);
        }
        if (n == 0) break;
        // A file that grows while it is read is still held to the limit.
        if (data.size() + static_cast<std::size_t>(n) > options.limit) {
            throw InOutError(cp932::fromUtf8("ファイル ") + std::string(path) +
                                 cp932::fromUtf8(" は大きすぎるので壊れているとみなします"),
                             EFBIG);
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

bool isRefusedFile(const InOutError& error) {
    const int e = error.errorNumber();
    return e == ELOOP || e == EISDIR || e == EINVAL || e == EFBIG;
}

// ---- TextReader

TextReader::TextReader(std::string_view path, ReadOptions options)
    : data_(readAll(path, options)) {}

TextReader TextReader::fromBytes(std::string bytes) {
    TextReader r;
    r.data_ = std::move(bytes);
    return r;
}

std::string TextReader::readLine(std::size_t limit) {
    return std::string(readLineView(limit));
}

// For "ab\r\ncd" the first call finds the LF at 3, gives "ab" and moves pos_ to 4; the second
// finds no LF, gives "cd" and moves pos_ to 6, where atEnd() is true.
std::string_view TextReader::readLineView(std::size_t limit) {
    if (atEnd()) return {};
    const std::size_t lf = data_.find('\n', pos_);
    std::size_t end = (lf == std::string::npos) ? data_.size() : lf;
    const std::size_t next = (lf == std::string::npos) ? data_.size() : lf + 1;
    // Only a CR right before the LF belongs to the line end. The test on end matters for an LF at
    // index 0, where data_[end - 1] would lie before the text.
    if (lf != std::string::npos && end > pos_ && data_[end - 1] == '\r') --end;
    const std::size_t len = std::min(end - pos_, limit);
    const std::string_view line = std::string_view(data_).substr(pos_, len);
    // Moves past the whole line even when it was cut: at a limit of 255, a line of 300 bytes loses
    // its last 45 and they do not turn up as the next line.
    pos_ = next;
    return line;
}

// ---- AtomicFile

AtomicFile::AtomicFile(std::string_view path, WriteOptions options)
    : path_(path), target_(nativePath(path)), options_(options) {
    // Resolving the link first puts the temporary file in the real file's directory and lets the
    // rename replace that file, not the link. A link to nothing has no real path, so target_ still
    // names the link and is refused below as not regular.
    if (options_.followLink) {
        struct stat lst {};
        if (::lstat(target_.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
            if (char* real = ::realpath(target_.c_str(), nullptr)) {
                target_ = real;
                std::free(real);
            }
        }
    }
    // A directory at the name is never replaced; through a link (the settings file) only
    // a regular file is written, never a FIFO or a device.
    {
        struct stat st {};
        if (::lstat(target_.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) throwFileError(path_, "を置き換えられません", EISDIR);
            if (options_.followLink && !S_ISREG(st.st_mode)) {
                throw InOutError(cp932::fromUtf8("ファイル ") + path_ +
                                     cp932::fromUtf8(" は通常のファイルではないので書き込みません"),
                                 EINVAL);
            }
        }
    }
    // The temporary name is one that removeStaleTemporaryFiles knows as the program's own;
    // the lock held on it while it is written tells a running writer from a dead one.
    const std::string_view mark = options_.temporaryMark;
    // The target "/d/A.TXT" gives "/d/.A.TXT.zelpa-XXXXXX". It must be the same directory, because
    // a rename cannot cross file systems.
    std::string pattern = nativeDirectoryOf(target_) + "/." + nativeBaseName(target_) + ".zelpa-" +
                          (mark.empty() ? std::string("XXXXXX") : std::string(mark));
    // The caller's text need only outlive the constructor, so the stored view is emptied before it
    // can dangle.
    options_.temporaryMark = {};
    if (!allowed(FileOp::Open, target_)) throwFileError(path_, "を作成できません", errno);
    if (mark.empty()) {
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    } else {
        // A mark is not random, so its name may already exist; O_EXCL then fails with EEXIST and
        // leaves the other file untouched.
        fd_ = ::open(pattern.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd_ < 0) throwFileError(path_, "を作成できません", errno);
    // mkostemp has replaced the six X in pattern by the name it chose.
    temp_ = pattern;
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // The new file takes the permissions of the regular file it replaces (never those of
    // a file a link points to, and never set-user or set-group ID), else the usual ones.
    struct stat st {};
    // The file was created with owner access only, and fchmod does not apply the umask, so it is
    // taken off by hand: 0666 under a mask of 022 gives 0644.
    mode_t mode = 0666 & ~processUmask();
    if (::lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 01777;
    ::fchmod(fd_, mode);
}

// After a plain commit temp_ holds a name the file no longer has, so it is left alone. An
// abandoned file and the second name of a linked one are removed. An empty temp_ means that the
// clean-up has already been done.
AtomicFile::~AtomicFile() {
    // A second name goes before the lock does, so no clean-up ever sees it unlocked.
    if ((!committed_ || linked_) && !temp_.empty()) ::unlink(temp_.c_str());
    if (fd_ >= 0) ::close(fd_);
}

// The temporary name ends in the six characters of the mark, given or random. The result is empty
// once fail() or a taken name has cleared temp_.
std::string AtomicFile::temporaryMark() const {
    return temp_.size() >= 6 ? temp_.substr(temp_.size() - 6) : std::string();
}

// The written bytes on the disk (for a durable file) before the file takes its name;
// whether the file is durable.
bool AtomicFile::flushBeforeCommit() {
    // commit() and fail() both leave fd_ at -1, so a further attempt to commit stops here.
    if (fd_ < 0) throwFileError(path_, "に書き込めません", EBADF);
    const bool durable = options_.durable && detail::diskFlushesEnabled();
    if (durable && (!allowed(FileOp::Sync, target_) || ::fsync(fd_) != 0)) {
        fail("に書き込めません", errno);
    }
    return durable;
}

// link() tests for the name and gives it in one step, so two writers cannot both succeed. The
// descriptor stays open on success, which keeps the lock until the destructor runs.
bool AtomicFile::linkWithoutReplacing() {
    const bool durable = flushBeforeCommit();
    if (!allowed(FileOp::Rename, target_)) fail("を作成できません", errno);
    if (::link(temp_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        // Another file has the name, which is an answer and not an error. Clearing temp_ and fd_
        // leaves the destructor nothing to do.
        if (err == EEXIST) {
            ::unlink(temp_.c_str());
            temp_.clear();
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        // These errors mean that no link can be made here, not that the name is taken. The
        // descriptor and the temporary file are still in place, so the other way of committing can
        // start from the beginning.
        if (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS || err == EXDEV ||
            err == EMLINK) {
            return commitWithoutReplacing();
        }
        fail("を作成できません", err);
    }
    committed_ = true;
    // Tells the destructor to remove the temporary name although the file is committed; the target
    // name keeps the content.
    linked_ = true;
    if (durable) syncDirectory(nativeDirectoryOf(target_));
    return true;
}

// Always ends in a throw, so callers need no return after it. With fd_ and temp_ cleared, a later
// write() gives EBADF and the destructor does nothing.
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
        // write() may take only a part: if it accepts 60 of 100 bytes, the next round asks the
        // seam again and offers the remaining 40.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFile::commit() {
    const bool durable = flushBeforeCommit();
    // Closed before the rename because some file systems report a failed write only here, while
    // the old target is still intact.
    if (::close(fd_) != 0) {
        // Linux gives the descriptor up even when close fails, so fail() must not close the number
        // again.
        fd_ = -1;
        fail("に書き込めません", errno);
    }
    fd_ = -1;
    if (!allowed(FileOp::Rename, target_) || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail("を置き換えられません", errno);
    }
    committed_ = true;
    // The new name is an entry in the directory, which has to be flushed separately from the
    // file's bytes.
    if (durable) syncDirectory(nativeDirectoryOf(target_));
}

bool AtomicFile::commitWithoutReplacing() {
    const bool durable = flushBeforeCommit();
    if (!allowed(FileOp::Rename, target_)) fail("を作成できません", errno);
    Placement placed = Placement::Taken;
    try {
        placed = placeWithoutReplacing(cp932::fromUtf8(temp_), path_);
    } catch (const InOutError& e) {
        // Goes through fail() so that the descriptor and the temporary file are gone before the
        // error reaches the caller.
        fail("を作成できません", e.errorNumber());
    }
    // The lock goes with the descriptor; a temporary file that found its name taken is
    // removed here.
    ::close(fd_);
    fd_ = -1;
    if (placed == Placement::Taken) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    committed_ = true;
    if (durable) syncDirectory(nativeDirectoryOf(target_));
    return true;
}

// ---- TextWriter

namespace {
constexpr std::size_t kWriteBuffer = 64 * 1024;
}

TextWriter::TextWriter(std::string_view path, WriteOptions options) : file_(path, options) {
    // Lines are appended before the size is tested, so the buffer can pass the threshold by one
    // line. A line of 255 bytes with CR LF fits in the spare 512; a longer one makes the string
    // grow.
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
    // What has gathered below the threshold is not in the file yet and would be missing from the
    // committed one.
    flush();
    file_.commit();
}

// Runs the real writer's constructor, so links, directories and permissions are judged by the same
// rules as in a real write. No content is written, so the room for it is not tested.
std::string writeProblem(std::string_view path, WriteOptions options) {
    try {
        AtomicFile probe(path, options);  // dropped without commit: removed again
        return {};
    } catch (const Error& e) {
        return e.message();
    }
}

void writeAll(std::string_view path, std::string_view bytes, WriteOptions options) {
    // If write() or commit() throws, the target keeps its old content.
    AtomicFile f(path, options);
    f.write(bytes);
    f.commit();
}

}  // namespace zelpa::files
