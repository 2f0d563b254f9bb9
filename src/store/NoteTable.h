#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zelpa {

inline constexpr int kFirstNote = 1;
inline constexpr int kLastNote = 100;
inline constexpr int kNoteRows = 111;  // rows 0 to 110; notes use rows 1 to 100

// The stored columns of one note's row of the desk's per-note table (the desk keeps
// each note's window beside the table, in its own array).
struct NoteRow {
    std::int16_t NoteX = 0;
    std::int16_t NoteY = 0;
    std::int16_t NoteW = 0;
    std::int16_t NoteH = 0;
    std::int16_t NotePasted = 0;
    std::int16_t NoteTemplate = 0;   // 0 to 5, 0 = no template
    std::int16_t NoteIme = 0;        // 1 = Japanese input on while the note is active
    std::int16_t NoteShowImage = 0;  // 1 = the note shows its picture
    std::int32_t NoteColor = 0;      // 0x00BBGGRR
    bool operator==(const NoteRow&) const = default;
};

using NoteRows = std::array<NoteRow, kNoteRows>;

// The desk state the other windows share through deskState and setDeskState.
struct DeskState {
    std::int16_t IconX = 0;
    std::int16_t IconY = 0;
    std::int16_t CurrentNote = 0;
    std::int16_t NotesOnScreen = 0;
    std::int16_t QuestionX = 0;
    std::int16_t QuestionY = 0;
    std::string DataDir;  // ends with "/"
    std::string ProgDir;  // ends with "/"
    bool operator==(const DeskState&) const = default;
};

}  // namespace zelpa
