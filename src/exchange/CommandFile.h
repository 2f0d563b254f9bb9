#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/NoteTable.h"

// The command file "COM_EXEC.DAT": a note sent into a data directory. Nine lines, each a
// decimal integer ended by CR LF: the note number, left, top, width, height, template
// number, Japanese-input flag, picture-view flag and colour.
namespace zelpa::commandfile {

inline constexpr std::string_view kFileName = "COM_EXEC.DAT";
inline constexpr int kLines = 9;

struct SentNote {
    std::int16_t note = 0;
    NoteRow row;  // NoteX to NoteColor; the other columns stay 0
    bool operator==(const SentNote&) const = default;
};

enum class Status {
    Ready,       // nine complete lines, every value in its field's range
    Incomplete,  // fewer than nine lines ended by CR LF: the sender may still be writing
    Damaged,     // a line that is not a decimal integer in its field's range
};

struct Parsed {
    Status status = Status::Incomplete;
    SentNote sent;
    std::string problem;  // code page 932, for Damaged
};

// Reads the bytes of a command file. The note number is only checked for 16 bits here:
// a number outside 1 to 100 stores nothing and is refused by the paste itself. The
// template number must be 0 to 5 and the two flags 0 or 1, so that what is stored can
// never break the index.
Parsed parse(std::string_view bytes);

// The most a command file may hold: nine numbers and their line ends, with room to spare.
inline constexpr std::uint64_t kFileLimit = 4096;

// Reads and parses the command file at `path` (code page 932): never through a link,
// never blocking on a FIFO, and never more than kFileLimit bytes. A file that cannot be
// read, or is larger, is Damaged with the reason.
Parsed readFile(std::string_view path);

// The file's bytes for a note and its row.
std::string format(std::int16_t note, const NoteRow& row);

}  // namespace zelpa::commandfile
