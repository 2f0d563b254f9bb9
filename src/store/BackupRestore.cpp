#include "store/BackupRestore.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "store/BackupGenerations.h"
#include "store/NoteIndex.h"

namespace zelpa::backups {
namespace {

constexpr files::WriteOptions kStoreWrite{.durable = true, .followLink = false};

void addLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

}  // namespace

std::string currentIndex(const DeskCore& core) {
    std::string out;
    addLine(out, noteindex::kHeader);
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        const NoteRow& row = core.NoteTable[static_cast<std::size_t>(n)];
        addLine(out, noteindex::headLine(row, n));
        addLine(out, noteindex::geometryLine(row));
        addLine(out, noteindex::colourLine(row.NoteColor == 0 ? core.settings.SetColor2
                                                              : row.NoteColor));
        const std::string workFile = core.desk.DataDir + noteindex::workFileName(n);
        const auto& held = core.heldText(n);
        if (files::exists(workFile)) {
            files::TextReader text(workFile, {.limit = files::limits::kWorkFile});
            while (!text.atEnd()) addLine(out, noteindex::escapeTextLine(text.readLine()));
        } else if (files::occupied(workFile)) {
            // Refused the same way as a file too large (no regular file): never followed.
            files::readAll(workFile, {.limit = files::limits::kWorkFile});
        } else if (held) {
            files::TextReader text = files::TextReader::fromBytes(*held);
            while (!text.atEnd()) addLine(out, noteindex::escapeTextLine(text.readLine()));
        }
        addLine(out, noteindex::kTerminator);
    }
    return out;
}

void restoreGeneration(DeskCore& core, int generation) {
    if (!core.DataFileName.empty()) {
        throw Error(jp("ﾃﾞｰﾀﾌｧｲﾙ ") + core.DataFileName +
                    jp(" を使っている間はﾊﾞｯｸｱｯﾌﾟがないので、戻せません。"));
    }
    if (generation < 1 || generation > kGenerations) {
        throw Error(jp("ﾊﾞｯｸｱｯﾌﾟの世代 ") + std::to_string(generation) + jp(" はありません。"));
    }
    // A note's text still being written in the background lands before it is read here.
    core.backgroundWriter().settle();
    const std::string& dir = core.desk.DataDir;
    const auto name = [&dir](int g) { return dir + generationFileName(g); };
    const std::string chosenPath = name(generation);
    if (!files::occupied(chosenPath)) {
        throw Error(jp("ファイル ") + chosenPath + jp(" がありません。"));
    }
    const std::string chosen = files::readAll(chosenPath, {.limit = files::limits::kIndex});
    try {
        readNoteTexts(chosen);
    } catch (const std::exception&) {
        throw Error(jp("ファイル ") + chosenPath + jp(" は壊れているので、戻せません。"));
    }
    // The names the generations move through must take a rename.
    for (int g = 1; g <= generation; ++g) {
        if (files::occupied(name(g)) && !files::exists(name(g))) {
            throw Error(jp("ファイル ") + name(g) +
                        jp(" が通常のファイルではないので、戻せません。"));
        }
    }
    const std::string newest = dir + kNewestBackupFileName;
    files::writeAll(newest, currentIndex(core), kStoreWrite);

    // From here on each step is atomic and leaves every content under some name: the
    // chosen generation is the index (and still its backup name), the index of now is
    // ZELPA.BK0 until it has moved into ZELPA.BK1, and the work files still hold the texts.
    files::writeAll(core.indexPath(), chosen, kStoreWrite);
    for (int g = generation - 1; g >= 1; --g) {
        if (files::exists(name(g))) {
            files::rename(name(g), name(g + 1));
        } else {
            files::remove(name(g + 1));  // the gap moves up with the generations
        }
    }
    files::rename(newest, name(1));
    files::flushDirectoryOf(name(1));
}

}  // namespace zelpa::backups
