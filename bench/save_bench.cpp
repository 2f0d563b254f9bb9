// A full-store save against the plain copy of the same bytes: the save of 100 notes of
// about 32000 bytes (seven backup generations moved on, the index written, every file
// flushed to the disk) and `cp` of the eight files it writes followed by `sync` of the
// copies and their directory, which is as durable. The two alternate, RUNS times each;
// prints the medians in milliseconds and their ratio. DIR must be on the disk to measure.
// Usage: bench_save DIR RUNS
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/Files.h"
#include "platform/headless/HeadlessSystem.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/FullStore.h"

extern char** environ;

namespace {

using namespace zelpa;

void run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) std::abort();
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Everything written before a timed part is on the disk and the disk has gone quiet, so
// that the part pays for its own writes only. The save thus finds the notes' work files
// on the disk, as after a while of use; files still in the page cache only (just
// written) cost less to fold and delete.
void settle() {
    ::sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size();
    return m % 2 ? v[m / 2] : (v[m / 2 - 1] + v[m / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR RUNS\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    const fs::path store = root / "store", copy = root / "copy";
    fs::create_directories(store);
    const std::string dataDir = store.string() + "/";

    headless::HeadlessSystem system;
    DeskCore core(system);
    core.WinDir = dataDir;
    core.readSettings();
    core.desk.DataDir = dataDir;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        core.NoteTable[static_cast<std::size_t>(n)] =
            NoteRow{.NoteX = 40, .NoteY = 40, .NoteW = 90, .NoteH = 64, .NoteColor = 0x00FFFF};
    }
    std::vector<std::vector<std::string>> texts;
    for (int n = kFirstNote; n <= kLastNote; ++n) texts.push_back(test::fullNoteLines(n));
    auto writeWorkFiles = [&] {
        for (int n = kFirstNote; n <= kLastNote; ++n) {
            files::TextWriter w(dataDir + noteindex::workFileName(n), {.durable = false});
            for (const auto& line : texts[static_cast<std::size_t>(n - 1)]) w.writeLine(line);
            w.commit();
        }
    };
    // The files a save writes, present as after many saves.
    std::vector<std::string> written{std::string(noteindex::kIndexFileName)};
    for (int g = 1; g <= 7; ++g) written.push_back(noteindex::backupFileName(g));
    for (int save = 0; save < 8; ++save) {
        writeWorkFiles();
        core.saveStore();
    }
    std::uintmax_t bytes = 0;
    for (const auto& f : written) bytes += fs::file_size(store / f);

    std::vector<double> saves, copies;
    for (int r = 0; r < runs; ++r) {
        writeWorkFiles();
        settle();
        auto start = Clock::now();
        core.saveStore();
        saves.push_back(msSince(start));

        fs::remove_all(copy);
        fs::create_directories(copy);
        settle();
        std::vector<std::string> cp{"cp"}, sync{"sync"};
        for (const auto& f : written) {
            cp.push_back((store / f).string());
            sync.push_back((copy / f).string());
        }
        cp.push_back(copy.string() + "/");
        sync.push_back(copy.string());
        start = Clock::now();
        run(cp);
        run(sync);
        copies.push_back(msSince(start));
    }
    fs::remove_all(copy);
    const double save = median(saves), plain = median(copies);
    std::printf(
        "%d saves of %ju bytes in %zu files: save median %.1f ms (min %.1f), "
        "cp + sync median %.1f ms (min %.1f): %.2f x\n",
        runs, bytes, written.size(), save, *std::min_element(saves.begin(), saves.end()), plain,
        *std::min_element(copies.begin(), copies.end()), save / plain);
    std::printf("save_ms %.1f copy_ms %.1f\n", save, plain);
    return 0;
}
