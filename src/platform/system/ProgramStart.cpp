#include "platform/system/ProgramStart.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"

extern char** environ;

namespace zelpa::programstart {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Frees the spawn attributes and file actions whatever way the start ends.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    bool haveAttr = false, haveActions = false;
    ~SpawnSetup() {
        if (haveActions) posix_spawn_file_actions_destroy(&actions);
        if (haveAttr) posix_spawnattr_destroy(&attr);
    }
};

int prepare(SpawnSetup& s) {
    if (int e = posix_spawnattr_init(&s.attr)) return e;
    s.haveAttr = true;
    if (int e = posix_spawn_file_actions_init(&s.actions)) return e;
    s.haveActions = true;

    // The program's own signal set-up (its shutdown handlers, an ignored SIGPIPE, a
    // blocked signal) is no business of the editor's.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    // A session of its own: closing the terminal the program was started from, or a
    // Ctrl+C there, does not end the user's editor.
    flags |= POSIX_SPAWN_SETSID;
#endif
    if (int e = posix_spawnattr_setsigmask(&s.attr, &none)) return e;
    if (int e = posix_spawnattr_setsigdefault(&s.attr, &all)) return e;
    if (int e = posix_spawnattr_setflags(&s.attr, flags)) return e;

    if (int e =
            posix_spawn_file_actions_addopen(&s.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0)) {
        return e;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    if (int e = posix_spawn_file_actions_addclosefrom_np(&s.actions, STDERR_FILENO + 1)) {
        return e;
    }
#endif
    return 0;
}

// Waits for the started program in a thread of its own, so that it leaves no zombie.
// Chosen over a double fork (forking a program that runs threads is only safe for
// async-signal-safe calls until the exec) and over a SIGCHLD handler or SIG_IGN (both
// change the whole program's children, and would steal the exit status of any other
// child the program or a library waits for).
void reapLater(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program still runs; it stays a zombie only until we end.
    }
}

}  // namespace

std::optional<std::vector<std::string>> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (isBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\\') {
            inWord = true;
            if (i + 1 >= n) {
                word += c;  // a backslash at the very end has nothing to escape
                ++i;
            } else if (line[i + 1] == '\n') {
                i += 2;  // the line goes on
            } else {
                word += line[i + 1];
                i += 2;
            }
        } else if (c == '\'') {
            inWord = true;
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            word.append(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            for (;;) {
                if (i >= n) return std::nullopt;
                const char d = line[i];
                if (d == '"') {
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < n) {
                    const char e = line[i + 1];
                    if (e == '\n') {
                        i += 2;
                        continue;
                    }
                    if (e == '$' || e == '`' || e == '"' || e == '\\') {
                        word += e;
                        i += 2;
                        continue;
                    }
                }
                word += d;
                ++i;
            }
        } else {
            inWord = true;
            word += c;
            ++i;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string quotedWord(std::string_view path) {
    const auto plain = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ',' || c == ':' ||
               c == '@' || c == '%' || c == '=' || c >= 0x80;
    };
    bool needsQuotes = path.empty();
    for (std::size_t i = 0; i < path.size(); i += cp932::charLength(path, i)) {
        if (cp932::charLength(path, i) == 1 && !plain(static_cast<unsigned char>(path[i]))) {
            needsQuotes = true;
        }
    }
    if (!needsQuotes) return std::string(path);
    std::string out = "'";
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t len = cp932::charLength(path, i);
        if (len == 1 && path[i] == '\'') {
            out += "'\\''";
        } else {
            out.append(path.substr(i, len));
        }
        i += len;
    }
    out += '\'';
    return out;
}

int resultCodeOf(int errorNumber) noexcept {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kNotFound;
        case ENOMEM:
        case EAGAIN:
            return kNoMemory;
        case EACCES:
        case EPERM:
        case ENOEXEC:
        case EISDIR:
        case ELIBBAD:
            return kNotExecutable;
        default:
            return kOtherFailure;
    }
}

int startProgram(const std::string& commandLineCp932, const std::string& fileCp932) {
    std::vector<std::string> words;
    try {
        std::optional<std::vector<std::string>> split =
            splitCommandLine(cp932::toUtf8(commandLineCp932));
        if (!split) return kNotFound;
        words = std::move(*split);
        if (!fileCp932.empty()) words.push_back(files::nativePath(fileCp932));
    } catch (const EncodingError&) {
        return kOtherFailure;
    }
    if (words.empty() || words.front().empty()) return kNotFound;

    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (int e = prepare(setup)) return resultCodeOf(e);
    pid_t pid = 0;
    // glibc's posix_spawnp reports a failed exec (missing program, no permission) as its
    // own result, so the code tells why the program did not start.
    const int e = ::posix_spawnp(&pid, argv[0], &setup.actions, &setup.attr, argv.data(), environ);
    if (e != 0) return resultCodeOf(e);
    reapLater(pid);
    return kStarted;
}

}  // namespace zelpa::programstart
