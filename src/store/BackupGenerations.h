#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The index and its backup generations as a user chooses among them: when each was
// written, which notes hold text and how each such note begins. Reading never changes
// a file.
namespace zelpa::backups {

// ZELPA.BK1 (the index before the last save) to ZELPA.BK7.
inline constexpr int kGenerations = 7;
// Generation 0 is the index itself.
inline constexpr int kIndexGeneration = 0;

// "ZELPA.DAT" for generation 0, else "ZELPA.BK1" to "ZELPA.BK7".
std::string generationFileName(int generation);

struct NoteText {
    int note = 0;
    std::string firstLine;  // the first line of its text, code page 932
    std::string text;       // the whole text, lines ended with CR LF
    bool operator==(const NoteText&) const = default;
};

enum class GenerationState {
    Intact,
    Damaged,  // it cannot be read as an index (cut short, a broken line, not a file)
    Missing,  // nothing at its name
};

struct Generation {
    int generation = 0;
    GenerationState state = GenerationState::Missing;
    std::int64_t writtenAt = 0;   // seconds since 1970, for an intact or damaged file
    std::vector<NoteText> notes;  // the notes that hold text, in their order
    std::string problem;          // why it is damaged (code page 932)
    bool restorable() const {
        return generation != kIndexGeneration && state == GenerationState::Intact;
    }
};

// The notes of an index's bytes; throws (Error, or ConversionError / RangeError from a
// broken line) where the bytes are no complete index.
std::vector<NoteText> readNoteTexts(std::string_view indexBytes);

// Reads generation `generation` (0 to kGenerations) of the store in `dataDir` (code page
// 932, ending with "/"): never through a link, and a name taken by anything but a regular
// file counts as damaged.
Generation readGeneration(const std::string& dataDir, int generation);
// The index and its seven generations, the newest first.
std::vector<Generation> readGenerations(const std::string& dataDir);

// "2026/12/20 21:40" in local time, code page 932.
std::string writtenText(std::int64_t seconds);

}  // namespace zelpa::backups
