#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/NoteTable.h"

// The index file of the note store ("ZELPA.DAT"): a header line, then for each note 1 to
// 100 a head line, a geometry line, a colour line, the text lines and the terminator.
namespace zelpa::noteindex {

inline constexpr std::string_view kIndexFileName = "ZELPA.DAT";
inline constexpr std::string_view kHeader = "Zelpa.exe  ver.1.14";
inline constexpr std::string_view kDataFileHeader = "Mirva.exe  ver.1.14";
inline constexpr std::string_view kTerminator = "=== Over ===";

std::string workFileName(int note);          // "ZEL_7.TMP"
std::string pictureFileName(int note);       // "IMA_7.BMP"
std::string backupFileName(int generation);  // "ZELPA.BK1"

// "(" NoteIme NoteShowImage ")HUSEN" n " =========================" NoteTemplate
std::string headLine(const NoteRow& row, int note);
// NoteX "," NoteY "," NoteW "," NoteH
std::string geometryLine(const NoteRow& row);
// "Color = &H" + at least six upper-case hexadecimal digits + "&"
std::string colourLine(std::int32_t colour);

// Sets NoteIme, NoteShowImage (second and third character, "0" or "1", else 0) and
// NoteTemplate (last character "1" to "5", else 0). Never fails.
void readHeadLine(std::string_view line, NoteRow& row);
// Sets NoteX, NoteY, NoteW, NoteH in that order from the four numbers between the first
// three commas; a number that does not convert throws ConversionError or RangeError,
// leaving the fields before it set.
void readGeometryLine(std::string_view line, NoteRow& row);
// The six characters after "Color = &H" as hexadecimal; throws ConversionError.
std::int32_t readColourLine(std::string_view line);

// The most a note's text holds, in bytes (the text area's limit).
inline constexpr std::size_t kTextMax = 32000;

struct WorkFileText {
    std::string text;  // at most kTextMax bytes, cut on a character and a line end
    bool cut = false;  // the file held more, which was left out
};
// Reads a work file as a note shows it: never through a link, refusing a file over
// files::limits::kWorkFile as damaged (InOutError), and taking at most kTextMax bytes.
WorkFileText readWorkFile(std::string_view path);

// A text line equal to the terminator would end the note's text early. Such a line,
// and any line of the form terminator + one or more "=", is written with one "="
// more, and read back with one "=" less, so every text reads back as it was written.
std::string escapeTextLine(std::string_view line);
std::string_view unescapeTextLine(std::string_view line);

}  // namespace zelpa::noteindex
