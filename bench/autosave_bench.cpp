// What the autosave costs the user interface while the user types: a note of 32000 bytes
// on the real desk window (headless), one key typed and one autosave tick, RUNS times.
// Timed on the thread that runs the interface: the tick (it hands the text to the
// background writer), and, for comparison, the same durable write done there instead;
// timed beside it, the background write itself. Once on a quiet disk, once while another
// thread keeps the disk busy with large flushed writes. Prints medians and maxima in
// milliseconds. DIR must be on the disk to measure.
// Usage: bench_autosave DIR RUNS
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desk/DeskWindow.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/NoteWindowProbe.h"

namespace {

using namespace zelpa;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    std::vector<double> v;
    void add(double ms) { v.push_back(ms); }
    double median() {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double max() { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
};

// Keeps the disk busy: 8 MB written and flushed, over and over, until stopped.
class DiskLoad {
public:
    explicit DiskLoad(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            const std::string block(8u << 20, 'x');
            while (!stop_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0) return;
                if (::write(fd, block.data(), block.size()) < 0) stop_ = true;
                ::fsync(fd);
                ::close(fd);
            }
        });
    }
    ~DiskLoad() {
        stop_ = true;
        thread_.join();
        ::unlink(path_.c_str());
    }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void measure(const char* what, NoteWindow& note, DeskCore& core, const std::string& path,
             int runs) {
    Figures tick, background, direct;
    NoteWindowProbe probe(note);
    for (int i = 0; i < runs; ++i) {
        // One character typed over the last, so that the note stays full.
        probe.textArea.setSelection(probe.textArea.text().size() - 1, 1);
        probe.textArea.replaceSelection(i % 2 ? "a" : "b");
        auto start = Clock::now();
        probe.AutosaveTimer.tick();
        tick.add(msSince(start));
        start = Clock::now();
        core.backgroundWriter().settle();
        background.add(msSince(start));
        probe.AutosaveTimer.tick();  // hears the outcome
        start = Clock::now();
        probe.textArea.saveToFile(path);
        direct.add(msSince(start));
    }
    std::printf("%s, %d keys (medians and maxima, ms):\n", what, runs);
    std::printf("  autosave tick on the interface thread  %8.3f  %8.3f\n", tick.median(),
                tick.max());
    std::printf("  its write, on the background thread    %8.3f  %8.3f\n", background.median(),
                background.max());
    std::printf("  the same write on the interface thread %8.3f  %8.3f\n", direct.median(),
                direct.max());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_autosave DIR RUNS\n");
        return 2;
    }
    const std::string dir = std::filesystem::absolute(argv[1]).string() + "/";
    const int runs = std::max(1, std::atoi(argv[2]));
    std::filesystem::create_directories(dir + "settings");
    std::filesystem::create_directories(dir + "prog");
    std::filesystem::create_directories(dir + "data");
    const std::string data = dir + "data/";
    files::writeAll(dir + "prog/DEFAULT.TPL", "");
    files::writeAll(dir + "settings/ZELPA.INI",
                    cp932::fromUtf8("[付箋]") + "\r\nZelpa Dir=" + data + "\r\n");
    {
        headless::HeadlessSystem quiet;
        DeskCore core(quiet);
        core.desk.DataDir = data;
        core.saveStore();
    }
    headless::HeadlessToolkit toolkit;
    toolkit.sys.settingsDir = dir + "settings/";
    toolkit.sys.programPath = dir + "prog/zelpa";
    DeskWindow desk(toolkit, "");
    desk.show();
    desk.pasteNew();
    NoteWindow& note = *desk.pastedNote(1);
    // A full note: 32000 bytes in lines of 60.
    std::string text;
    while (text.size() + 62 <= 32000) text += std::string(60, 'x') + "\r\n";
    NoteWindowProbe(note).textArea.userEdit(text + "end");

    const std::string comparison = data + "ZEL_COMPARE.TMP";
    measure("A quiet disk", note, desk.core(), comparison, runs);
    {
        DiskLoad load(dir + "load.bin");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        measure("A busy disk", note, desk.core(), comparison, runs);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
