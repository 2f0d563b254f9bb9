// Writes the stores the benchmarks start from.
//   bench_make_store <settings-dir/> <data-dir/> full|empty
// A settings file and a data directory. full: 100 notes of about 32000 bytes each, saved
// the way a run of the program leaves them (the index holding every text, and seven
// backup generations of it), all listed in the resume file, with resuming turned on.
// empty: no note has text and nothing is resumed.
//   bench_make_store xpad <config-dir/> COUNT
// The same note texts (as UTF-8) as COUNT pads of the xpad sticky-note program, for
// comparison: <config-dir/> is what it takes as XDG_CONFIG_HOME.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/files/Files.h"
#include "platform/headless/HeadlessSystem.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "support/FullStore.h"

namespace {

using namespace zelpa;

void writeWorkFiles(const std::string& dataDir) {
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        files::TextWriter w(dataDir + noteindex::workFileName(n), {.durable = false});
        for (const auto& line : test::fullNoteLines(n)) w.writeLine(line);
        w.commit();
    }
}

int zelpaStore(const std::string& settingsDir, const std::string& dataDir, bool full) {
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
        if (full) resume += std::to_string(n) + "\r\n";
    }
    core.settings.Resume = full ? 1 : 0;
    core.saveSettingsAndStore();  // saves the store too
    if (full) {
        // Eight saves: the index and seven backups, each holding every text.
        for (int save = 0; save < 8; ++save) {
            writeWorkFiles(dataDir);
            core.saveStore();
        }
    }
    files::writeAll(dataDir + "ZEL_AUTO.DAT", resume);
    return 0;
}

int xpadStore(const std::string& configDir, int count) {
    const std::string dir = configDir + "xpad/";
    files::createDirectories(cp932::fromUtf8(dir));
    for (int n = 1; n <= count; ++n) {
        char id[16];
        std::snprintf(id, sizeof id, "Z%05d", n);
        std::ofstream content(dir + "content-" + id, std::ios::binary);
        for (const auto& line : test::fullNoteLines(n)) content << cp932::toUtf8(line) << '\n';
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
        return xpadStore(argv[2], std::atoi(argv[3]));
    }
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s settings-dir/ data-dir/ full|empty\n"
                     "       %s xpad config-dir/ count\n",
                     argv[0], argv[0]);
        return 2;
    }
    return zelpaStore(cp932::fromUtf8(argv[1]), cp932::fromUtf8(argv[2]),
                      std::string(argv[3]) == "full");
}
