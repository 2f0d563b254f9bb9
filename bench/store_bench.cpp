// Loading and saving the note store, full (100 notes of about 32000 bytes) and empty.
// Each run also reports the process's peak resident memory; run one benchmark per
// process (bench/run_store_bench.sh does) to see each case's own peak.
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/files/Files.h"
#include "platform/headless/HeadlessSystem.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/FullStore.h"

namespace {

using namespace zelpa;

// A note store in its own temporary directory, shared by both benchmarks. The constructor fills
// the table, writes the work files and saves once, all before the timed loop; texts_ keeps the
// note lines so that writeWorkFiles can put the same files back before each timed save.
class Store {
public:
    explicit Store(bool full) : core_(system_) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelpa-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real directory name only after
        // this call.
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern + "/";
        core_.WinDir = dir_;
        core_.readSettings();
        core_.desk.DataDir = dir_;
        for (int n = kFirstNote; n <= kLastNote; ++n) {
            core_.NoteTable[static_cast<std::size_t>(n)] =
                NoteRow{.NoteX = static_cast<std::int16_t>(n * 3),
                        .NoteY = 40,
                        .NoteW = 180,
                        .NoteH = 60,
                        .NoteColor = 0x00FFFF};
        }
        if (full) {
            for (int n = kFirstNote; n <= kLastNote; ++n) texts_.push_back(test::fullNoteLines(n));
        }
        writeWorkFiles();
        core_.saveStore();  // an index to load, and the backups a real directory has
    }
    ~Store() { std::filesystem::remove_all(dir_); }

    void writeWorkFiles() {
        // texts_ counts from 0 and work files from 1: texts_[0] goes to the file of note 1. With
        // an empty store nothing is written.
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            files::TextWriter w(dir_ + noteindex::workFileName(static_cast<int>(i) + 1),
                                {.durable = false});
            for (const auto& line : texts_[i]) w.writeLine(line);
            w.commit();
        }
    }
    void deleteWorkFiles() {
        // Goes by note number, not by texts_, so it covers the whole range for an empty store too.
        for (int n = kFirstNote; n <= kLastNote; ++n) {
            files::remove(dir_ + noteindex::workFileName(n));
        }
    }
    DeskCore& core() { return core_; }

private:
    // Must stay declared before core_, whose constructor is given it; members are built in this
    // order and destroyed in reverse.
    headless::HeadlessSystem system_;
    DeskCore core_;
    std::string dir_;
    std::vector<std::vector<std::string>> texts_;
};

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 204800 is reported as 200. It is a high-water mark that
    // does not fall between benchmarks.
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadStore(benchmark::State& state) {
    Store store(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed, so each load starts without work files from an earlier pass.
        store.deleteWorkFiles();
        state.ResumeTiming();
        store.core().loadStore();
    }
    reportPeakMemory(state);
}

void BM_SaveStore(benchmark::State& state) {
    Store store(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        store.writeWorkFiles();
        state.ResumeTiming();
        store.core().saveStore();
    }
    reportPeakMemory(state);
}

// Argument 0 runs the empty store, 1 the full one.
BENCHMARK(BM_LoadStore)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStore)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
