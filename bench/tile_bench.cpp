// Tiling 100 pasted notes (every note equalized, moved and focused, the toolbar laid out
// and the settings kept) against moving the same 100 windows directly, and one re-tile of
// a scroll-bar step, on the real Qt toolkit. Run it on a display (bench/run_tile_bench.sh
// starts a virtual one); the data and settings directories are temporary.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "arrange/ArrangeToolbar.h"
#include "desk/DeskWindow.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessSystem.h"
#include "platform/qt/QtToolkit.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"

namespace {

using namespace zelpa;

constexpr int kNoteWidth = 80, kNoteHeight = 42;

std::string tempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelpa-tile-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
}

// A desk with 100 pasted notes and the toolbar, wide enough to hold every note.
class Desk {
public:
    Desk() : root_(tempDir()) {
        const std::string config = root_ + "config/", data = root_ + "data/";
        std::filesystem::create_directories(config + "zelpa");
        std::filesystem::create_directories(data);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        {
            headless::HeadlessSystem quiet;
            DeskCore core(quiet);
            core.desk.DataDir = data;
            for (int n = kFirstNote; n <= kLastNote; ++n) {
                core.NoteTable[static_cast<std::size_t>(n)] =
                    NoteRow{.NoteX = static_cast<std::int16_t>(n * 7),
                            .NoteY = 300,
                            .NoteW = kNoteWidth,
                            .NoteH = kNoteHeight,
                            .NoteColor = 0x00FFFF};
            }
            core.saveStore();
        }
        files::TextWriter ini(config + "zelpa/ZELPA.INI", {.durable = false});
        ini.writeLine("[\x95\x74\xE2\xB3]");
        ini.writeLine("Zelpa Dir=" + data);
        ini.writeLine("Icon X=1900");
        ini.writeLine("Icon Y=1100");
        ini.commit();

        desk_ = std::make_unique<DeskWindow>(toolkit_, std::string());
        bar_ = std::make_unique<ArrangeToolbar>(toolkit_, desk_->core());
        desk_->setDialogs({.toolbar = bar_.get()});
        desk_->show();
        for (int i = 0; i < 100; ++i) desk_->pasteNew();
        desk_->allSize(kNoteWidth, kNoteHeight);
        bar_->setWidth(toolkit_.system().screenSize().width);
        settle();
    }
    ~Desk() {
        desk_->setDialogs({});
        std::filesystem::remove_all(root_);
    }

    void settle() { QCoreApplication::processEvents(); }
    DeskWindow& desk() { return *desk_; }
    ArrangeToolbar& bar() { return *bar_; }
    std::vector<NoteWindow*> notes() {
        std::vector<NoteWindow*> out;
        for (int n = kFirstNote; n <= kLastNote; ++n) {
            if (NoteWindow* note = desk_->pastedNote(n)) out.push_back(note);
        }
        return out;
    }
    // Every note somewhere else, so that the next tiling or move really moves it.
    void scatter(int round) {
        int i = 0;
        for (NoteWindow* note : notes()) {
            note->setBounds(
                {(i * 13 + round * 5) % 1500, 600 + i % 40, note->width(), note->height()});
            ++i;
        }
        settle();
    }

private:
    std::string root_;
    qt::QtToolkit toolkit_;
    std::unique_ptr<DeskWindow> desk_;
    std::unique_ptr<ArrangeToolbar> bar_;
};

Desk* theDesk = nullptr;

void BM_TileInRows100(benchmark::State& state) {
    Desk& d = *theDesk;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.scatter(++round);
        state.ResumeTiming();
        d.desk().tileInRows(kNoteHeight, 1);
        d.settle();
    }
    const int placed = std::stoi(d.bar().countPanel.caption());
    state.counters["notes"] = placed;
}

// The same 100 windows moved to the places the tiling gives them, nothing else.
void BM_Move100(benchmark::State& state) {
    Desk& d = *theDesk;
    d.desk().tileInRows(kNoteHeight, 1);
    std::vector<std::pair<NoteWindow*, ui::Rect>> places;
    for (NoteWindow* note : d.notes()) places.emplace_back(note, note->bounds());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.scatter(++round);
        state.ResumeTiming();
        for (auto& [note, r] : places) note->setBounds(r);
        d.settle();
    }
}

// Moved and given the focus, as the tiling does for each note.
void BM_Move100AndFocus(benchmark::State& state) {
    Desk& d = *theDesk;
    d.desk().tileInRows(kNoteHeight, 1);
    std::vector<std::pair<NoteWindow*, ui::Rect>> places;
    for (NoteWindow* note : d.notes()) places.emplace_back(note, note->bounds());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.scatter(++round);
        state.ResumeTiming();
        for (auto& [note, r] : places) {
            note->setBounds(r);
            note->activate();
        }
        d.settle();
    }
}

// One step of the toolbar's scroll bar: the heights equalized and the notes tiled again
// from the next note on.
void BM_ScrollStep(benchmark::State& state) {
    Desk& d = *theDesk;
    d.bar().setWidth(900);  // rows of 11: the scroll bar has somewhere to go
    d.desk().tileInRows(kNoteHeight, 1);
    int position = 1;
    for (auto _ : state) {
        position = position == 1 ? 2 : 1;
        d.bar().startScroll.userScroll(position);
        d.settle();
    }
    d.bar().setWidth(d.desk().toolkit().system().screenSize().width);
}

BENCHMARK(BM_TileInRows100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move100AndFocus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    Desk desk;
    theDesk = &desk;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
