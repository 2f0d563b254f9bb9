/*
 * Puts a finished file under a new name without replacing one already there, and checks paths and
 * directories for identity and use. placeWithoutReplacing walks a table of three ways from
 * firstWay on, and moves to the next when a way answers that it is not supported here; a taken
 * name or another error ends the walk. The ways share one int code that also carries errno.
 */
#include "platform/files/Placing.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/Error.h"
#include "platform/files/ErrorText.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"

namespace zelpa::files {
namespace {

std::atomic<PlacingWay> firstWay{PlacingWay::RenameNoReplace};

// The file system does not offer this way of placing a file: the next one is tried.
bool unsupported(int err) {
    // EPERM belongs here because link() reports it on file systems without hard links.
    return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP || err == EPERM ||
           err == EXDEV;
}

[[noreturn]] void fail(std::string_view to, int err) {
    throw InOutError(fileErrorText(to, "を作成できません", err), err);
}

// 1 placed, 0 taken, -1 not supported here.
int byRename(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 1;
    if (errno == EEXIST) return 0;
    if (unsupported(errno)) return -1;
    // Shifted by 2 so that an errno cannot be mistaken for the -1 of "not supported": EACCES (13)
    // becomes -15, and the caller gets 13 back from -2 - (-15).
    return -2 - errno;
}

int byLink(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return 0;
        // A file at its link limit can still be renamed, so EMLINK also passes on to the next way.
        if (unsupported(errno) || errno == EMLINK) return -1;
        return -2 - errno;
    }
    ::unlink(from.c_str());
    return 1;
}

// The name is taken by an empty file first; a reader that finds it empty takes it for
// one still being written, and the rename then fills it in one step.
int byExclusiveCreate(const std::string& from, const std::string& to) {
    // O_EXCL makes the check and the creation one step, so of two writers racing for the name one
    // gets EEXIST and answers "taken".
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return errno == EEXIST ? 0 : -2 - errno;
    ::close(fd);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        // Kept before the unlink, which may overwrite errno.
        const int err = errno;
        ::unlink(to.c_str());
        return -2 - err;
    }
    return 1;
}

// Inode numbers are unique within one device, so both values are needed to identify a file.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
};

bool idOf(std::string_view path, FileId& id) {
    std::string native;
    try {
        native = nativePath(path);
    } catch (const Error&) {
        return false;
    }
    struct stat st {};
    // stat follows links, so a link and its target get the same id.
    if (::stat(native.c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

}  // namespace

namespace detail {
void setFirstPlacingWay(PlacingWay way) {
    firstWay = way;
}
}  // namespace detail

Placement placeWithoutReplacing(std::string_view from, std::string_view to) {
    const std::string source = nativePath(from);
    const std::string target = nativePath(to);
    using Way = int (*)(const std::string&, const std::string&);
    constexpr Way ways[] = {byRename, byLink, byExclusiveCreate};
    // The enumerator is used as an index, so PlacingWay and the table must keep the same order;
    // starting at LinkAndUnlink (1) leaves the plain rename untried.
    for (int i = static_cast<int>(firstWay.load()); i < 3; ++i) {
        const int r = ways[i](source, target);
        if (r == 1) return Placement::Placed;
        if (r == 0) return Placement::Taken;
        if (r < -1) fail(to, -2 - r);
    }
    fail(to, ENOTSUP);
}

bool sameFile(std::string_view a, std::string_view b) {
    FileId x, y;
    return idOf(a, x) && idOf(b, y) && x.dev == y.dev && x.ino == y.ino;
}

// The try covers the whole body, so a path that cannot be converted also comes back as a message.
std::string whyNoStoreIn(std::string_view directory) try {
    if (!directoryExists(directory)) {
        return cp932::fromUtf8("ディレクトリ ") + std::string(directory) +
               cp932::fromUtf8(" がありません");
    }
    // Without the slash, "/data" would put the probe beside the directory as
    // "/data.zelpa-probe-...". mkostemp replaces the six X in place, so the string then holds the
    // name to unlink.
    std::string probe =
        nativePath(paths::withTrailingSlash(std::string(directory))) + ".zelpa-probe-XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return cp932::fromUtf8("ディレクトリ ") + std::string(directory) +
               cp932::fromUtf8(" にファイルを作成できません（") + describeError(err) +
               cp932::fromUtf8("）");
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
} catch (const Error& e) {
    return e.message();
}

}  // namespace zelpa::files
