// Writes a data directory and a settings file for the start-up benchmark: an index of
// 100 notes of about 32000 bytes each, all listed in the resume file, and settings that
// turn resuming on. Usage: bench_make_store <settings-dir/> <data-dir/> full|empty
#include <cstdio>
#include <string>

#include "store/DeskCore.h"
#include "store/NoteIndex.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessSystem.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "support/FullStore.h"

int main(int argc, char** argv) {
    using namespace zelpa;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s settings-dir/ data-dir/ full|empty\n", argv[0]);
        return 2;
    }
    const std::string settingsDir = cp932::fromUtf8(argv[1]);
    const std::string dataDir = cp932::fromUtf8(argv[2]);
    const bool full = std::string(argv[3]) == "full";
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
                    .NoteY = static_cast<std::int16_t>(40 + row * 70), .NoteW = 90, .NoteH = 64,
                    .NoteColor = 0x00FFFF};
        if (!full) continue;
        files::TextWriter w(dataDir + noteindex::workFileName(n), {.durable = false});
        for (const auto& line : test::fullNoteLines(n)) w.writeLine(line);
        w.commit();
        resume += std::to_string(n) + "\r\n";
    }
    core.settings.Resume = full ? 1 : 0;
    core.SET_INI();
    files::writeAll(dataDir + "ZEL_AUTO.DAT", resume);
    return 0;
}
