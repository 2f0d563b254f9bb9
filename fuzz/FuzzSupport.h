#pragma once

// What the fuzz targets share: system services that answer every prompt, a working
// directory of this process, and the check that ends the run when an invariant fails.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/system/System.h"

namespace zelpa::fuzz {

// Thrown where the program would end at once; the target catches it.
struct ProgramEnded {
    int code;
};

// Answers every message box with Ok and keeps only counts, so that a target can tell
// whether a step showed anything.
class FuzzSystem : public SystemServices {
public:
    std::string settingsDir = "/";
    int messages = 0;
    int errors = 0;

    std::string settingsDirectory() override { return settingsDir; }
    std::string programFile() override { return settingsDir + "zelpa"; }
    ScreenSize screenSize() override { return {1280, 1024}; }
    void beep(Beep) override {}
    MessageResult messageBox(const MessageBox&) override {
        ++messages;
        return MessageResult::Ok;
    }
    void reportError(const std::string&) override { ++errors; }
    [[noreturn]] void exitProgram(int code) override { throw ProgramEnded{code}; }
};

// Ends the run with a message: libFuzzer keeps the input that led here.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "\n*** invariant broken: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

#define ZELPA_FUZZ_CHECK(condition, what)            \
    do {                                             \
        if (!(condition)) ::zelpa::fuzz::fail(what); \
    } while (false)

namespace detail {
inline constexpr std::string_view kPrefix = "zelpa-fuzz-";

inline std::string& workDirectoryPath() {
    static std::string path;
    return path;
}
inline void removeWorkDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(workDirectoryPath(), ec);
}

// A run that ends with a finding, or a job of -fork that libFuzzer stops, never gets to
// remove its directory; the next run removes those whose process is gone.
inline void removeDirectoriesOfEndedRuns(const std::filesystem::path& temp) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix)) continue;
        const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
}
}  // namespace detail

// A directory of this process under the temporary directory, made on the first call and
// removed when the process ends normally. Ends with "/". The name is ASCII, so it is
// the same text in code page 932.
inline const std::string& workDirectory() {
    std::string& path = detail::workDirectoryPath();
    if (path.empty()) {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        detail::removeDirectoriesOfEndedRuns(temp);
        std::string pattern =
            (temp / (std::string(detail::kPrefix) + std::to_string(::getpid()) + "-XXXXXX"))
                .string();
        if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make the working directory");
        path = pattern + "/";
        std::atexit(detail::removeWorkDirectory);
    }
    return path;
}

// A subdirectory of workDirectory(), made when missing; ends with "/".
inline std::string workSubdirectory(std::string_view name) {
    const std::string dir = workDirectory() + std::string(name) + "/";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) fail("cannot make a working subdirectory");
    return dir;
}

// Removes everything in `dir`, keeping the directory.
inline void emptyDirectory(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
}

inline void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write an input file");
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read a file the program should have written");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zelpa::fuzz
