// Reading the command file of a sent note from a hostile text.
//
// Checked: a file is complete only when it has nine lines ended by CR LF; a complete one
// that reads has every value in its field's range, and writing what was read gives back
// those nine lines as the program writes them (numbers without leading zeros, so only
// for lines already in that form).

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "exchange/CommandFile.h"

namespace {

using namespace zelpa;

bool canonical(std::string_view line) {
    if (line.empty()) return false;
    std::size_t i = line[0] == '-' ? 1 : 0;
    if (i == line.size()) return false;
    if (line[i] == '0' && line.size() > i + 1) return false;
    for (; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') return false;
    }
    return line != "-0";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const commandfile::Parsed parsed = commandfile::parse(bytes);

    std::size_t lines = 0, pos = 0, end = 0;
    bool allCanonical = true;
    while (lines < commandfile::kLines &&
           (end = bytes.find("\r\n", pos)) != std::string_view::npos) {
        allCanonical = allCanonical && canonical(bytes.substr(pos, end - pos));
        pos = end + 2;
        ++lines;
    }
    const bool complete = lines == commandfile::kLines;
    ZELPA_FUZZ_CHECK((parsed.status == commandfile::Status::Incomplete) == !complete,
                     "a file is incomplete exactly when it has fewer than nine lines");
    if (parsed.status != commandfile::Status::Ready) return 0;
    const NoteRow& row = parsed.sent.row;
    ZELPA_FUZZ_CHECK(row.NoteTemplate >= 0 && row.NoteTemplate <= 5, "template number range");
    ZELPA_FUZZ_CHECK(row.NoteIme == 0 || row.NoteIme == 1, "input-method flag range");
    ZELPA_FUZZ_CHECK(row.NoteShowImage == 0 || row.NoteShowImage == 1, "picture flag range");
    if (allCanonical) {
        ZELPA_FUZZ_CHECK(commandfile::format(parsed.sent.note, row) == bytes.substr(0, pos),
                         "a complete file reads and writes back as it was");
    }
    return 0;
}
