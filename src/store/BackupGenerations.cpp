/*
 * Reads the index and its backups into lists of notes. readGenerations calls readGeneration for
 * each number, which finds the file, has readNoteTexts parse its bytes and turns the outcome into
 * a state. Parsing follows a fixed order: a header, then for each note three attribute lines and
 * its text up to a terminator. A parsing failure travels as an exception and ends as Damaged.
 */
#include "store/BackupGenerations.h"

#include <ctime>
#include <exception>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "store/NoteIndex.h"
#include "store/NoteTable.h"

namespace zelpa::backups {

std::string generationFileName(int generation) {
    if (generation == kIndexGeneration) return std::string(noteindex::kIndexFileName);
    return noteindex::backupFileName(generation);
}

std::vector<NoteText> readNoteTexts(std::string_view indexBytes) {
    files::TextReader in = files::TextReader::fromBytes(std::string(indexBytes));
    // Throws at the first missing line, so a file cut short never passes as an index with fewer
    // notes.
    auto next = [&in](std::size_t limit = files::kLineLimit) {
        if (in.atEnd()) throw InOutError(jp("索引が途中で終わっています"), 0);
        return in.readLine(limit);
    };
    next();  // the header, whatever it holds
    std::vector<NoteText> notes;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteRow row;
        // The row is discarded; these calls consume the lines and let a malformed one throw.
        noteindex::readHeadLine(next(), row);
        noteindex::readGeometryLine(next(), row);
        noteindex::readColourLine(next());
        NoteText note;
        note.note = n;
        bool first = true;
        // As the store reads it: one byte longer than kept, so that an escaped terminator
        // of full length still reads back whole.
        for (std::string raw = next(files::kLineLimit + 1); raw != noteindex::kTerminator;
             raw = next(files::kLineLimit + 1)) {
            const std::string line(
                cp932::cutBytes(noteindex::unescapeTextLine(raw), files::kLineLimit));
            // A flag is used because the first line may itself be blank, so an empty firstLine
            // would prove nothing.
            if (first) note.firstLine = line;
            first = false;
            note.text += line + "\r\n";
        }
        // A note whose terminator comes at once is left out, so positions in the result are not
        // note numbers.
        if (!first) notes.push_back(std::move(note));
    }
    return notes;
}

Generation readGeneration(const std::string& dataDir, int generation) {
    Generation g;
    g.generation = generation;
    const std::string path = dataDir + generationFileName(generation);
    if (!files::occupied(path)) return g;
    // Assumed damaged until the whole read succeeds, so both handlers need only add the reason.
    g.state = GenerationState::Damaged;
    try {
        // Taken before parsing, so a damaged regular file still has its time; anything else at the
        // name keeps 0.
        if (files::exists(path)) g.writtenAt = files::modificationTime(path);
        g.notes = readNoteTexts(files::readAll(path, {.limit = files::limits::kIndex}));
        g.state = GenerationState::Intact;
    } catch (const Error& e) {
        g.problem = e.message();
        g.notes.clear();
    } catch (const std::exception&) {
        g.problem = jp("索引として読めません");
        g.notes.clear();
    }
    return g;
}

std::vector<Generation> readGenerations(const std::string& dataDir) {
    std::vector<Generation> out;
    for (int g = kIndexGeneration; g <= kGenerations; ++g)
        out.push_back(readGeneration(dataDir, g));
    return out;
}

std::string writtenText(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm t{};
    ::localtime_r(&when, &t);
    char buf[32];
    // A four-digit year gives 16 characters, well within the buffer.
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M", &t);
    return std::string(buf, n);
}

}  // namespace zelpa::backups
