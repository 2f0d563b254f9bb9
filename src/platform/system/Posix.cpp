/*
 * Answers questions about the process and the machine from environment variables, /proc and POSIX
 * calls. Paths arrive as native bytes and leave in code page 932. freeResources gathers its
 * figures from separate sources, and one that cannot be read leaves its field at the value
 * FreeResources starts with, without stopping the others. The SystemServices methods at the end
 * build on the posix functions or the C library.
 */
#include "platform/system/Posix.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Paths.h"

namespace zelpa::posix {

std::string settingsDirectory() {
    std::string base;
    // A relative XDG_CONFIG_HOME counts as unset. The fallback is HOME, then the user's passwd
    // entry, then "/tmp".
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.config";
    }
    const std::string dir = paths::withTrailingSlash(cp932::fromUtf8(base)) + "zelpa/";
    files::createDirectories(dir);
    return dir;
}

std::string programFile() {
    std::string buf(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n <= 0) return {};
    // readlink writes no terminating zero; its return value is the only measure of the path's
    // length.
    buf.resize(static_cast<std::size_t>(n));
    return cp932::fromUtf8(buf);
}

namespace {

int percent(double part, double whole) {
    if (whole <= 0) return 100;
    // Adding 0.5 rounds to the nearest whole number: 2 of 3 gives 67. The clamp turns a negative
    // part, such as more threads than the limit, into 0.
    return std::clamp(static_cast<int>(part * 100.0 / whole + 0.5), 0, 100);
}

// A number from a /proc file, or -1.
long long readNumber(const char* path) {
    std::ifstream in(path);
    long long v = -1;
    in >> v;
    // A failed extraction can overwrite v with 0, so the stream's state decides and not the value.
    return in ? v : -1;
}

int countEntries(const char* dir) {
    DIR* d = ::opendir(dir);
    if (!d) return -1;
    int n = 0;
    while (const dirent* e = ::readdir(d)) {
        // Passes over "." and "..", which are not descriptors.
        if (e->d_name[0] != '.') ++n;
    }
    ::closedir(d);
    return n;
}

}  // namespace

FreeResources freeResources() {
    FreeResources r;
    long long totalKb = -1, availableKb = -1, freeKb = -1;
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long value = 0;
    std::string unit;
    while (meminfo >> key >> value) {
        // Takes the rest of the line, the "kB" where there is one. Left in the stream, it would be
        // read as the next key and end the loop.
        std::getline(meminfo, unit);
        if (key == "MemTotal:") totalKb = value;
        if (key == "MemAvailable:") availableKb = value;
        if (key == "MemFree:") freeKb = value;
    }
    if (totalKb > 0 && availableKb >= 0)
        r.system = percent(static_cast<double>(availableKb), static_cast<double>(totalKb));
    // /proc/meminfo counts in units of 1024 bytes.
    if (availableKb >= 0) r.freeMemory = static_cast<std::uint64_t>(availableKb) * 1024;
    if (freeKb >= 0) r.largestBlock = static_cast<std::uint64_t>(freeKb) * 1024;

    // Threads in use against the kernel's limit: /proc/loadavg's fourth field is
    // "running/total".
    const long long threadsMax = readNumber("/proc/sys/kernel/threads-max");
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        double a, b, c;
        long long running = 0, total = 0;
        if (std::fscanf(f, "%lf %lf %lf %lld/%lld", &a, &b, &c, &running, &total) == 5 &&
            threadsMax > 0) {
            // The total counts threads in existence, running or not: 250 of 1000 leaves 75
            // percent.
            r.user =
                percent(static_cast<double>(threadsMax - total), static_cast<double>(threadsMax));
        }
        std::fclose(f);
    }

    rlimit files{};
    const int open = countEntries("/proc/self/fd");
    // An unlimited count has no percentage, so the field is left alone. With a limit of 1024 and
    // 64 open, 960 remain, which rounds to 94.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && open >= 0 && files.rlim_cur != RLIM_INFINITY) {
        const double limit = static_cast<double>(files.rlim_cur);
        r.graphics = percent(limit - open, limit);
    }
    return r;
}

}  // namespace zelpa::posix

namespace zelpa {

FreeResources SystemServices::freeResources() {
    return posix::freeResources();
}

// Stays with the program file's own directory and does not weigh the other places that
// posix::programDirectory considers.
std::string SystemServices::programDirectory() {
    return paths::withTrailingSlash(paths::directoryPart(programFile()));
}

std::tm SystemServices::localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    return t;
}

}  // namespace zelpa
