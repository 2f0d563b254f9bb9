// Writes the stores the benchmarks start from.
//   bench_make_store <settings-dir/> <data-dir/> full|typical|empty
// A settings file and a data directory. full: 100 notes of about 32000 bytes each, saved
// the way a run of the program leaves them (the index holding every text, and seven
// backup generations of it), all listed in the resume file, with resuming turned on.
// typical: the same with 20 notes of five short lines of mixed Japanese and ASCII.
// empty: no note has text and nothing is resumed.
//   bench_make_store xpad|xpad-typical <config-dir/> COUNT
// The same note texts (as UTF-8) as COUNT pads of the xpad sticky-note program, for
// comparison: <config-dir/> is what it takes as XDG_CONFIG_HOME.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "platform/headless/HeadlessSystem.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/FullStore.h"

namespace {

using namespace zelpa;

enum class Kind { Empty, Typical, Full };

constexpr int kTypicalNotes = 20;

// Five short lines of mixed Japanese and ASCII, different for each note.
std::vector<std::string> typicalNoteLines(int note) {
    static const char* const lines[] = {"買い物: 牛乳、卵、bread", "10:30 会議 (room B)",
                                        "TODO: 見積もりを送る",    "電話 03-1234-5678 田中さん",
                                        "memo: 来週の予定を確認",  "ﾒﾓ 資料 p.12-15",
                                        "締め切り 2026-12-24",     "Wi-Fi: zelpa-guest"};
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) out.push_back(cp932::fromUtf8(lines[(note + i * 3) % 8]));
    return out;
}

std::vector<std::string> noteLines(Kind kind, int note) {
    if (kind == Kind::Typical) return typicalNoteLines(note);
    return test::fullNoteLines(note);
}

int notesWithText(Kind kind) {
    return kind == Kind::Full ? kLastNote : kind == Kind::Typical ? kTypicalNotes : 0;
}

void writeWorkFiles(const std::string& dataDir, Kind kind) {
    for (int n = kFirstNote; n < kFirstNote + notesWithText(kind); ++n) {
        files::TextWriter w(dataDir + noteindex::workFileName(n), {.durable = false});
        for (const auto& line : noteLines(kind, n)) w.writeLine(line);
        w.commit();
    }
}

int zelpaStore(const std::string& settingsDir, const std::string& dataDir, Kind kind) {
    files::createDirectories(settingsDir);
    files::createDirectories(dataDir);
    headless::HeadlessSystem system;
    DeskCore core(system);
    core.WinDir = settingsDir;
    core.readSettings();
    core.desk.DataDir = dataDir;
    std::string resume;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        const int col = (n - 1) % 10, row = (n - 1) / 10;
        core.NoteTable[static_cast<std::size_t>(n)] =
            NoteRow{.NoteX = static_cast<std::int16_t>(40 + col * 95),
                    .NoteY = static_cast<std::int16_t>(40 + row * 70),
                    .NoteW = 90,
                    .NoteH = 64,
                    .NoteColor = 0x00FFFF};
        if (n < kFirstNote + notesWithText(kind)) resume += std::to_string(n) + "\r\n";
    }
    core.settings.Resume = kind == Kind::Empty ? 0 : 1;
    core.saveSettingsAndStore();  // saves the store too
    if (kind != Kind::Empty) {
        // Eight saves: the index and seven backups, each holding every text.
        for (int save = 0; save < 8; ++save) {
            writeWorkFiles(dataDir, kind);
            core.saveStore();
        }
    }
    files::writeAll(dataDir + "ZEL_AUTO.DAT", resume);
    return 0;
}

int xpadStore(const std::string& configDir, int count, Kind kind) {
    const std::string dir = configDir + "xpad/";
    files::createDirectories(cp932::fromUtf8(dir));
    for (int n = 1; n <= count; ++n) {
        char id[16];
        std::snprintf(id, sizeof id, "Z%05d", n);
        std::ofstream content(dir + "content-" + id, std::ios::binary);
        for (const auto& line : noteLines(kind, n)) content << cp932::toUtf8(line) << '\n';
        const int col = (n - 1) % 10, row = (n - 1) / 10;
        std::ofstream info(dir + "info-" + id, std::ios::binary);
        info << "width 90\nheight 64\nx " << 40 + col * 95 << "\ny " << 40 + row * 70
             << "\nfollow_font 1\nfollow_color 1\nsticky 0\nhidden 0\ncontent content-" << id
             << "\n";
        if (!content || !info) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "xpad") {
        return xpadStore(argv[2], std::atoi(argv[3]), Kind::Full);
    }
    if (argc == 4 && std::string(argv[1]) == "xpad-typical") {
        return xpadStore(argv[2], std::atoi(argv[3]), Kind::Typical);
    }
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s settings-dir/ data-dir/ full|typical|empty\n"
                     "       %s xpad|xpad-typical config-dir/ count\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::string kind = argv[3];
    return zelpaStore(cp932::fromUtf8(argv[1]), cp932::fromUtf8(argv[2]),
                      kind == "full"      ? Kind::Full
                      : kind == "typical" ? Kind::Typical
                                          : Kind::Empty);
}
