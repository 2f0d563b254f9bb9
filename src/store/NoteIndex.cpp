/*
 * Turns note rows into lines of the index file and back, and loads the text of a work file. Each
 * line writer has a reader that finds its fields by character position or by comma, so a change to
 * the punctuation on one side must be matched on the other. The head line reader puts 0 for
 * characters it does not accept, while the geometry and colour readers throw. The functions share
 * no state; callers supply the row and keep the lines in order.
 */
#include "store/NoteIndex.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa::noteindex {
namespace {

// Terminator followed by `extra` or more "=" signs.
bool isStuffedTerminator(std::string_view line, std::size_t extra) {
    if (line.size() < kTerminator.size() + extra || !line.starts_with(kTerminator)) return false;
    // For a line equal to the terminator the search starts at the line's end and finds nothing,
    // which counts as zero extra signs.
    return line.find_first_not_of('=', kTerminator.size()) == std::string_view::npos;
}

std::int16_t digitFlag(std::string_view line, std::size_t index) {
    if (index < line.size() && (line[index] == '0' || line[index] == '1')) {
        return static_cast<std::int16_t>(line[index] - '0');
    }
    return 0;
}

}  // namespace

std::string workFileName(int note) {
    return "ZEL_" + std::to_string(note) + ".TMP";
}
std::string pictureFileName(int note) {
    return "IMA_" + std::to_string(note) + ".BMP";
}
std::string backupFileName(int generation) {
    return "ZELPA.BK" + std::to_string(generation);
}

std::string headLine(const NoteRow& row, int note) {
    return "(" + std::to_string(row.NoteIme) + std::to_string(row.NoteShowImage) + ")HUSEN" +
           std::to_string(note) + " =========================" + std::to_string(row.NoteTemplate);
}

std::string geometryLine(const NoteRow& row) {
    return std::to_string(row.NoteX) + "," + std::to_string(row.NoteY) + "," +
           std::to_string(row.NoteW) + "," + std::to_string(row.NoteH);
}

std::string colourLine(std::int32_t colour) {
    return "Color = &H" + numbers::toHex(colour) + "&";
}

void readHeadLine(std::string_view line, NoteRow& row) {
    row.NoteIme = digitFlag(line, 1);
    row.NoteShowImage = digitFlag(line, 2);
    row.NoteTemplate = 0;
    if (!line.empty() && line.back() >= '1' && line.back() <= '5') {
        row.NoteTemplate = static_cast<std::int16_t>(line.back() - '0');
    }
}

void readGeometryLine(std::string_view line, NoteRow& row) {
    std::int16_t* fields[] = {&row.NoteX, &row.NoteY, &row.NoteW, &row.NoteH};
    std::string_view rest = line;
    // The first three parts end at a comma and the fourth is all that remains, so "1,2,3,4,5"
    // hands "4,5" to parseInt16.
    for (int i = 0; i < 4; ++i) {
        std::string_view part = rest;
        if (i < 3) {
            const auto comma = rest.find(',');
            if (comma == std::string_view::npos) {
                throw ConversionError(cp932::fromUtf8("位置と大きさの行 \"") + std::string(line) +
                                      cp932::fromUtf8("\" に数が 4 つありません"));
            }
            part = rest.substr(0, comma);
            rest.remove_prefix(comma + 1);
        }
        *fields[i] = numbers::parseInt16(part);
    }
}

std::int32_t readColourLine(std::string_view line) {
    constexpr std::size_t kDigitsAt = 10;  // just after "Color = &H"
    // "Color = &HFFFF00&" yields "FFFF00"; the size test keeps substr from throwing on a line
    // shorter than ten characters.
    return numbers::parseHex(line.size() > kDigitsAt ? line.substr(kDigitsAt, 6)
                                                     : std::string_view{});
}

WorkFileText readWorkFile(std::string_view path) {
    WorkFileText out;
    out.text = files::readAll(path, {.limit = files::limits::kWorkFile});
    if (out.text.size() > kTextMax) {
        std::size_t keep = cp932::cutChars(out.text, kTextMax).size();
        // With "\r" as byte 32000 and "\n" as byte 32001, keep drops from 32000 to 31999, so both
        // go.
        if (keep > 0 && out.text[keep - 1] == '\r' && keep < out.text.size() &&
            out.text[keep] == '\n') {
            --keep;  // a line end is never split
        }
        out.text.resize(keep);
        out.cut = true;
    }
    return out;
}

std::string escapeTextLine(std::string_view line) {
    std::string out(line);
    // "=== Over ===" becomes "=== Over ====", which no longer equals the terminator.
    if (isStuffedTerminator(line, 0)) out += '=';
    return out;
}

// The result is a view into `line`, so it is valid only as long as the caller's buffer.
std::string_view unescapeTextLine(std::string_view line) {
    if (isStuffedTerminator(line, 1)) return line.substr(0, line.size() - 1);
    return line;
}

}  // namespace zelpa::noteindex
