// How soon a sent note shows: launches the program, waits for its desk window, then
// TRIALS times sends it a note the way another copy of the program does (the note's text
// file first, then the nine-line command file COM_EXEC.DAT) and measures the time from
// the command file landing in the data directory (renamed into place whole) to the note's
// window mapped. Trials start at random moments, so that they fall anywhere in a polling
// period. Prints each trial's milliseconds on one line, then "median MS worst MS".
// Usage: bench_receive DATA-DIR/ TRIALS -- PROGRAM [ARGS...]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "XMaps.h"
#include "exchange/CommandFile.h"
#include "platform/files/Files.h"
#include "store/NoteIndex.h"
#include "support/FullStore.h"

namespace {

using namespace zelpa;

// Writes `bytes` under a temporary name and renames it into place, so that it lands
// whole; returns the moment it landed.
bench::Clock::time_point land(const std::string& dir, std::string_view name,
                              const std::string& bytes) {
    const std::string temporary = dir + ".sending";
    files::writeAll(temporary, bytes, {.durable = false});
    const bench::Clock::time_point landed = bench::Clock::now();
    if (std::rename(temporary.c_str(), (dir + std::string(name)).c_str()) != 0) std::abort();
    return landed;
}

void stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: %s DATA-DIR/ TRIALS -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string dataDir = argv[1];
    const int trials = std::clamp(std::atoi(argv[2]), 1, kLastNote);
    char** program = argv + 4;

    bench::XMaps maps;
    const pid_t pid = ::fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp(program[0], program);
        _exit(127);
    }
    if (!maps.next("zelpa", 30000)) {
        std::fprintf(stderr, "the desk window never showed\n");
        stop(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    std::mt19937 random(17);
    std::uniform_int_distribution<int> pause(0, 1000);
    std::vector<double> times;
    for (int n = 1; n <= trials; ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        std::string text;
        for (const auto& line : test::fullNoteLines(n)) text += line + "\r\n";
        land(dataDir, noteindex::workFileName(n), text);
        const NoteRow row{.NoteX = static_cast<std::int16_t>(40 + (n - 1) % 10 * 95),
                          .NoteY = static_cast<std::int16_t>(140 + (n - 1) / 10 * 70),
                          .NoteW = 90,
                          .NoteH = 64,
                          .NoteColor = 0x80FFFF};
        const bench::Clock::time_point landed =
            land(dataDir, commandfile::kFileName,
                 commandfile::format(static_cast<std::int16_t>(n), row));
        const auto w = maps.next("zelpa", 10000);
        if (!w) {
            std::fprintf(stderr, "note %d never showed\n", n);
            stop(pid);
            return 1;
        }
        times.push_back(bench::msBetween(landed, w->when));
        std::printf("%.1f ", times.back());
    }
    stop(pid);
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t m = sorted.size();
    const double median = m % 2 ? sorted[m / 2] : (sorted[m / 2 - 1] + sorted[m / 2]) / 2;
    std::printf("\nmedian %.1f worst %.1f\n", median, sorted.back());
    return 0;
}
