// Loading the note store's index from a hostile file, in both forms: "ZELPA.DAT" with its
// backups, and a data file ("MEMO.DAT") when the first byte is odd.
//
// Whatever the input, what the program writes back must load again without the
// damaged-index message, and one more save after that clean load must write the same
// bytes: the store settles after one rewrite. A damaged input must survive beside the
// rewritten index (as ZELPA.BK1, or as MEMO.DAT.BAD for a data file), and nothing but
// the index, its backups and the kept damaged file may stay in the data directory.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"

namespace {

using namespace zelpa;
using fuzz::FuzzSystem;

constexpr const char* kDataFileName = "MEMO.DAT";

struct Directories {
    std::string settings = fuzz::workSubdirectory("settings");  // stays empty: default settings
    std::string data = fuzz::workSubdirectory("data");
};

// The files a data directory may hold once the store is saved.
std::set<std::string> allowedFiles(bool dataFileForm) {
    if (dataFileForm) return {kDataFileName, std::string(kDataFileName) + ".BAD"};
    std::set<std::string> names{std::string(noteindex::kIndexFileName)};
    for (int g = 1; g <= 7; ++g) names.insert(noteindex::backupFileName(g));
    return names;
}

void checkDirectoryHoldsOnly(const std::string& dir, const std::set<std::string>& allowed) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (!allowed.contains(name)) {
            fuzz::fail("a file was left in the data directory: " + name);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    files::testing::setDiskFlushes(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Directories dirs;
    fuzz::emptyDirectory(dirs.data);
    const std::string input(fuzz::asText(data, size));
    const bool dataFileForm = size > 0 && (data[0] & 1) != 0;

    FuzzSystem system;
    system.settingsDir = dirs.settings;
    DeskCore core(system);
    core.WinDir = dirs.settings;
    core.readSettings();
    core.desk.DataDir = dirs.data;
    if (dataFileForm) core.DataFileName = kDataFileName;
    const std::string index = core.indexPath();
    fuzz::writeBytes(index, input);

    try {
        core.loadStore();
    } catch (const Error&) {
        return 0;  // reported to the user as an error
    } catch (const fuzz::ProgramEnded&) {
        return 0;
    }
    const bool damaged = system.messages > 0;
    if (damaged) {
        const std::string kept =
            dataFileForm ? index + ".BAD" : dirs.data + noteindex::backupFileName(1);
        ZELPA_FUZZ_CHECK(fuzz::readBytes(kept) == input,
                         "the damaged index was not kept before the rewrite");
    }

    // From here on the program reads only what it wrote itself into a sound directory.
    try {
        core.saveStore();
        std::string previous = fuzz::readBytes(index);
        // After a clean load the next save must already repeat the index; after a damaged
        // one the first rewrite may still change (rows the damage left unread get their
        // default sizes when loaded), so the save after that must repeat it.
        const int rounds = damaged ? 2 : 1;
        for (int round = 1; round <= rounds; ++round) {
            system.messages = 0;
            core.loadStore();
            ZELPA_FUZZ_CHECK(system.messages == 0, "the index the program wrote reads as damaged");
            core.saveStore();
            std::string now = fuzz::readBytes(index);
            if (round == rounds) {
                ZELPA_FUZZ_CHECK(now == previous,
                                 "saving a freshly loaded store changed the index");
            }
            previous = std::move(now);
        }
    } catch (const Error& e) {
        fuzz::fail(std::string("the program's own index failed: ") + e.what());
    } catch (const fuzz::ProgramEnded&) {
        fuzz::fail("the program ended while saving into a sound data directory");
    }
    checkDirectoryHoldsOnly(dirs.data, allowedFiles(dataFileForm));
    checkDirectoryHoldsOnly(dirs.settings, {});
    return 0;
}
