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
// the sender's file, or an empty text.
class StagedFile {
public:
    StagedFile(const std::string& destination, const std::string& name, const std::string& source) {
        if (source.empty()) {
            empty_.emplace(destination + name, kSharedWrite);
        } else {
            copy_.emplace(source, destination + name);
        }
    }
    Claim place() {
        const bool placed =
            copy_ ? copy_->placeWithoutReplacing() : empty_->commitWithoutReplacing();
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
    // Everything is written first, under temporary names; only then are the names given,
    // one after the other, so that a send cut short (an error, the program killed) leaves
    // as little as can be in the destination: at most a temporary file, which the
    // destination's program removes.
    StagedFile text(destination, noteindex::workFileName(n), note.text);
    std::optional<StagedFile> picture;
    bool pictureSkipped = false;
    if (!note.picture.empty()) {
        if (pictureGoes && !pictureGoes(static_cast<std::uint64_t>(files::size(note.picture)))) {
            pictureSkipped = true;
        } else {
            picture.emplace(destination, noteindex::pictureFileName(n), note.picture);
        }
    }
    std::optional<files::AtomicFile> command;
    if (!pictureSkipped) {
        command.emplace(commandPath(destination), kSharedWrite);
        command->write(commandfile::format(static_cast<std::int16_t>(n), note.row));
    }

    if (text.place() == Claim::Taken) return Outcome::NumberTaken;
    if (pictureSkipped) return Outcome::PictureSkipped;
    bool picturePlaced = false;
    try {
        if (picture) {
            if (picture->place() == Claim::Taken) {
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
