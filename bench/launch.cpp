// Launches a program and measures its start-up as its user sees it: the time from launch
// until `windows` top-level windows of its class are mapped, the processor time it spent
// until then, the same until every one of them has been drawn into, its resident and peak
// memory once it has gone quiet, and how long it takes to end on SIGTERM. One line of
// figures on standard output:
//   wall_ms first_ms mark_ms cpu_ms resident_kib peak_kib exit_ms drawn_ms drawn_cpu_ms
// first_ms is when its first window was mapped, mark_ms when the window of the size given
// with --mark was (-1 without one); drawn_ms is -1 when a window was not drawn within ten
// seconds or the display cannot tell. Runs on the display named by DISPLAY.
// Usage: bench_launch [--mark WxH] CLASS WINDOWS -- PROGRAM [ARGS...]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "XMaps.h"

namespace {

double cpuMs(clockid_t clock) {
    timespec t{};
    if (::clock_gettime(clock, &t) != 0) return -1;
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--mark WxH] CLASS WINDOWS -- PROGRAM [ARGS...]\n", self);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    int markW = -1, markH = -1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--mark") == 0) {
        if (std::sscanf(argv[arg + 1], "%dx%d", &markW, &markH) != 2) usage(argv[0]);
        arg += 2;
    }
    if (argc - arg < 4 || std::strcmp(argv[arg + 2], "--") != 0) usage(argv[0]);
    const std::string windowClass = argv[arg];
    const int windows = std::atoi(argv[arg + 1]);
    char** program = argv + arg + 3;

    bench::XMaps maps;
    const bench::Clock::time_point start = bench::Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp(program[0], program);
        _exit(127);
    }
    clockid_t cpuClock{};
    if (::clock_getcpuclockid(pid, &cpuClock) != 0) return 2;

    double first = -1, mark = -1, wall = -1, cpu = -1;
    std::vector<xcb_window_t> mapped;
    for (int seen = 0; seen < windows; ++seen) {
        const auto w = maps.next(windowClass, 60000);
        if (!w) {
            std::fprintf(stderr, "%s: only %d of %d windows mapped\n", program[0], seen, windows);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return 1;
        }
        mapped.push_back(w->id);
        const double at = bench::msBetween(start, w->when);
        if (seen == 0) first = at;
        if (mark < 0 && w->width == markW && w->height == markH) mark = at;
        if (seen == windows - 1) {
            wall = at;
            cpu = cpuMs(cpuClock);
        }
    }

    double drawn = -1, drawnCpu = -1;
    if (const auto at = maps.drawn(mapped, 10000)) {
        drawn = bench::msBetween(start, *at);
        drawnCpu = cpuMs(cpuClock);
    }

    // Memory once the program has gone quiet: no processor time used for 200 ms (at most
    // five seconds of waiting), so that what it does just after the last map counts too.
    double before = cpuMs(cpuClock);
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const double now = cpuMs(cpuClock);
        if (now - before < 2.0) break;
        before = now;
    }
    const bench::Memory memory = bench::memoryOf(pid);

    const bench::Clock::time_point term = bench::Clock::now();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double exitMs = bench::msBetween(term, bench::Clock::now());

    std::printf("%.1f %.1f %.1f %.1f %ld %ld %.1f %.1f %.1f\n", wall, first, mark, cpu,
                memory.residentKiB, memory.peakKiB, exitMs, drawn, drawnCpu);
    return 0;
}
