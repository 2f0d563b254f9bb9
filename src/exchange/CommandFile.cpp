/*
 * Turns a note's number, position, size and settings into nine decimal text lines and back again.
 * format() writes the values in the order in which parse() picks them up by index, so the two have
 * to change together. readFile() adds a size-limited read from disk and hands the bytes to
 * parse(). Bad input comes back as a status with a message, so a caller looks at the status before
 * using the note.
 */
#include "exchange/CommandFile.h"

#include <vector>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"

namespace zelpa::commandfile {

Parsed parse(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (lines.size() < kLines) {
        const std::size_t end = bytes.find("\r\n", pos);
        // A line counts only once its CR LF is there, since a trailing "12" could be the start of
        // "1234". The default Parsed already says Incomplete. Bytes after the ninth line are not
        // looked at.
        if (end == std::string_view::npos) return {};  // not all there yet
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    Parsed out;
    try {
        auto field = [&](int line, std::int32_t min, std::int32_t max) {
            const std::int32_t v = numbers::parseInt32(lines[static_cast<std::size_t>(line)]);
            if (v < min || v > max) {
                throw RangeError("'" + std::string(lines[static_cast<std::size_t>(line)]) +
                                 cp932::fromUtf8("' は範囲外の数値です"));
            }
            return v;
        };
        auto int16 = [&](int line) {
            return static_cast<std::int16_t>(field(line, INT16_MIN, INT16_MAX));
        };
        out.sent.note = int16(0);
        out.sent.row.NoteX = int16(1);
        out.sent.row.NoteY = int16(2);
        out.sent.row.NoteW = int16(3);
        out.sent.row.NoteH = int16(4);
        out.sent.row.NoteTemplate = static_cast<std::int16_t>(field(5, 0, 5));
        out.sent.row.NoteIme = static_cast<std::int16_t>(field(6, 0, 1));
        out.sent.row.NoteShowImage = static_cast<std::int16_t>(field(7, 0, 1));
        out.sent.row.NoteColor = numbers::parseInt32(lines[8]);
        out.status = Status::Ready;
    } catch (const Error& e) {
        // Fields before the bad line are filled in by now; the reset drops them, so Damaged never
        // comes with half a note.
        out = {};
        out.status = Status::Damaged;
        out.problem = e.message();
    }
    return out;
}

Parsed readFile(std::string_view path) {
    try {
        return parse(files::readAll(path, {.limit = kFileLimit}));
    } catch (const Error& e) {
        Parsed out;
        out.status = Status::Damaged;
        out.problem = e.message();
        return out;
    }
}

std::string format(std::int16_t note, const NoteRow& row) {
    std::string out;
    for (const std::int32_t v :
         {std::int32_t{note}, std::int32_t{row.NoteX}, std::int32_t{row.NoteY},
          std::int32_t{row.NoteW}, std::int32_t{row.NoteH}, std::int32_t{row.NoteTemplate},
          std::int32_t{row.NoteIme}, std::int32_t{row.NoteShowImage}, row.NoteColor}) {
        out += std::to_string(v) + "\r\n";
    }
    return out;
}

}  // namespace zelpa::commandfile
