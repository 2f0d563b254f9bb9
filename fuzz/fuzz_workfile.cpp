// A hostile work file, left in the data directory by an earlier run or a sender, at the
// start and at the save: loading the index beside it never fails, a note's text as shown
// is at most 32000 bytes, and after the save the index holds the work file's text (cut to
// its lines of 255 bytes) and loads again without the damaged-index message.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "platform/files/FaultSeam.h"
#include "store/DeskCore.h"
#include "store/NoteIndex.h"

namespace {

using namespace zelpa;

struct Directories {
    std::string settings = fuzz::workSubdirectory("settings");
    std::string data = fuzz::workSubdirectory("data");
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    files::testing::setDiskFlushes(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Directories dirs;
    fuzz::emptyDirectory(dirs.data);
    const std::string input(fuzz::asText(data, size));
    const std::string workFile = dirs.data + noteindex::workFileName(5);
    fuzz::writeBytes(workFile, input);

    const noteindex::WorkFileText shown = noteindex::readWorkFile(workFile);
    ZELPA_FUZZ_CHECK(shown.text.size() <= noteindex::kTextMax, "a note shows more than its limit");
    ZELPA_FUZZ_CHECK(shown.cut == (input.size() > noteindex::kTextMax), "a cut not reported");
    ZELPA_FUZZ_CHECK(input.starts_with(shown.text), "the shown text is not the file's beginning");

    fuzz::FuzzSystem system;
    system.settingsDir = dirs.settings;
    DeskCore core(system);
    core.WinDir = dirs.settings;
    core.readSettings();
    core.desk.DataDir = dirs.data;
    try {
        core.loadStore();  // no index: the missing-index message, then a new one
        const StoreResult saved = core.saveStore();
        ZELPA_FUZZ_CHECK(saved.ok(), "saving into a sound data directory failed");
        system.messages = 0;
        core.loadStore();
        ZELPA_FUZZ_CHECK(system.messages == 0, "the index the program wrote reads as damaged");
        ZELPA_FUZZ_CHECK(core.saveStore().ok(), "the second save failed");
    } catch (const Error& e) {
        fuzz::fail(std::string("the store failed: ") + e.what());
    } catch (const fuzz::ProgramEnded&) {
        fuzz::fail("the program ended while saving into a sound data directory");
    }
    return 0;
}
