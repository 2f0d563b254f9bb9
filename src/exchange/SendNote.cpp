#include "exchange/SendNote.h"

#include <optional>

#include "exchange/CommandFile.h"
#include "exchange/CopyDataFile.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "store/NoteIndex.h"

namespace zelpa::sending {
namespace {

constexpr files::WriteOptions kSharedWrite{.durable = true, .followLink = false};

std::string commandPath(const std::string& destination) {
    return destination + std::string(commandfile::kFileName);
}

// A note's file written beside its name in the destination and not yet named: a copy of
// the sender's file, or an empty text. With a mark, it belongs to the group of files
// written under that mark, and keeps its temporary name as a second name until it goes.
class StagedFile {
public:
    StagedFile(const std::string& destination, const std::string& name, const std::string& source,
               std::string_view mark = {}) {
        files::WriteOptions options = kSharedWrite;
        options.temporaryMark = mark;
        if (source.empty()) {
            empty_.emplace(destination + name, options);
        } else {
            copy_.emplace(source, destination + name, mark);
        }
    }
    Claim place() {
        const bool placed =
            copy_ ? copy_->placeWithoutReplacing() : empty_->commitWithoutReplacing();
        return placed ? Claim::Placed : Claim::Taken;
    }
    Claim link() {
        const bool placed = copy_ ? copy_->linkWithoutReplacing() : empty_->linkWithoutReplacing();
        return placed ? Claim::Placed : Claim::Taken;
    }

private:
    std::optional<StagedCopy> copy_;
    std::optional<files::AtomicFile> empty_;
};

}  // namespace

bool numberTaken(const std::string& destination, int n) {
    // Whatever has one of the names, a file or not, takes the number.
    return files::occupied(destination + noteindex::pictureFileName(n)) ||
           files::occupied(destination + noteindex::workFileName(n));
}

bool commandPending(const std::string& destination) {
    return files::exists(commandPath(destination));
}

std::string commandNameProblem(const std::string& destination) {
    const std::string path = commandPath(destination);
    const files::FileKind kind = files::kindOf(path);
    if (kind == files::FileKind::Missing || kind == files::FileKind::Regular) return {};
    return cp932::fromUtf8("送信先の ") + path +
           cp932::fromUtf8(" は通常のファイルではないので、送信できません（") +
           files::kindText(kind) + cp932::fromUtf8("）。");
}

Claim placeText(const std::string& destination, int n, const std::string& textSource) {
    return StagedFile(destination, noteindex::workFileName(n), textSource).place();
}

Claim placePicture(const std::string& destination, int n, const std::string& pictureSource) {
    return StagedFile(destination, noteindex::pictureFileName(n), pictureSource).place();
}

Claim placeCommand(const std::string& destination, int n, const NoteRow& row) {
    files::AtomicFile command(commandPath(destination), kSharedWrite);
    command.write(commandfile::format(static_cast<std::int16_t>(n), row));
    return command.commitWithoutReplacing() ? Claim::Placed : Claim::Taken;
}

void withdraw(const std::string& destination, int n, bool picture) {
    if (picture) files::remove(destination + noteindex::pictureFileName(n));
    files::remove(destination + noteindex::workFileName(n));
}

Outcome sendOnce(const std::string& destination, int n, const OutgoingNote& note,
                 const std::function<bool(std::uint64_t pictureSize)>& pictureGoes) {
    if (const std::string why = commandNameProblem(destination); !why.empty()) {
        throw SendRefused(why);
    }
    // Everything is written first, under temporary names that share the command file's
    // mark; only then are the names given, text and picture as second names, the command
    // file last. A send cut short (an error, the program killed) thus leaves nothing the
    // destination's program takes for a note: on an error this send takes back what it
    // named; after a kill the destination's clean-up finds the group unfinished (the
    // command file has no name yet) and takes back the names its files were given.
    std::optional<files::AtomicFile> command;
    std::string mark;
    const std::string commandBytes = commandfile::format(static_cast<std::int16_t>(n), note.row);
    command.emplace(commandPath(destination), kSharedWrite);
    command->write(commandBytes);
    mark = command->temporaryMark();
    StagedFile text(destination, noteindex::workFileName(n), note.text, mark);
    std::optional<StagedFile> picture;
    bool pictureSkipped = false;
    if (!note.picture.empty()) {
        if (pictureGoes && !pictureGoes(static_cast<std::uint64_t>(files::size(note.picture)))) {
            pictureSkipped = true;
        } else {
            picture.emplace(destination, noteindex::pictureFileName(n), note.picture, mark);
        }
    }
    if (pictureSkipped) {
        // Only the text goes in, as a note that was never sent: no group, no command.
        command.reset();
        return text.place() == Claim::Taken ? Outcome::NumberTaken : Outcome::PictureSkipped;
    }

    if (text.link() == Claim::Taken) return Outcome::NumberTaken;
    bool picturePlaced = false;
    try {
        if (picture) {
            if (picture->link() == Claim::Taken) {
                withdraw(destination, n, false);
                return Outcome::NumberTaken;
            }
            picturePlaced = true;
        }
        if (!command->commitWithoutReplacing()) {
            withdraw(destination, n, picturePlaced);
            // Something other than a command file came first: the send cannot go on.
            if (const std::string why = commandNameProblem(destination); !why.empty()) {
                throw SendRefused(why);
            }
            return Outcome::Pending;
        }
    } catch (const SendRefused&) {
        throw;
    } catch (const Error&) {
        try {
            withdraw(destination, n, picturePlaced);
        } catch (const Error&) {
            // What cannot be taken back stays; the error says why the send ended.
        }
        throw;
    }
    return Outcome::Sent;
}

}  // namespace zelpa::sending
