#include "exchange/SendNote.h"

#include <unistd.h>

#include <atomic>

#include "exchange/CommandFile.h"
#include "exchange/CopyDataFile.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/Placing.h"
#include "store/NoteIndex.h"

namespace zelpa::sending {
namespace {

constexpr files::WriteOptions kSharedWrite{.durable = true, .followLink = false};

// A name no other sender uses: the receiver's program never looks at names that begin
// with a dot.
std::string temporaryName(const std::string& destination, const std::string& name) {
    static std::atomic<unsigned> counter{0};
    char host[64] = {};
    ::gethostname(host, sizeof host - 1);
    for (char& c : host) {
        if (c == '/') c = '_';
    }
    return destination + "." + name + "." + host + "." + std::to_string(::getpid()) + "." +
           std::to_string(counter++) + ".tmp";
}

// Gives the written temporary file its name; a taken name leaves no temporary behind.
Claim place(const std::string& temp, const std::string& target) {
    try {
        if (files::placeWithoutReplacing(temp, target) == files::Placement::Placed) {
            return Claim::Placed;
        }
    } catch (const Error&) {
        files::remove(temp);
        throw;
    }
    files::remove(temp);
    return Claim::Taken;
}

Claim placeCopy(const std::string& destination, const std::string& name,
                const std::string& source) {
    const std::string temp = temporaryName(destination, name);
    if (source.empty()) {
        files::writeAll(temp, {}, kSharedWrite);
    } else {
        CopyDataFile(source, temp);
    }
    return place(temp, destination + name);
}

}  // namespace

bool numberTaken(const std::string& destination, int n) {
    return files::exists(destination + noteindex::pictureFileName(n)) ||
           files::exists(destination + noteindex::workFileName(n));
}

bool commandPending(const std::string& destination) {
    return files::exists(destination + std::string(commandfile::kFileName));
}

Claim placeText(const std::string& destination, int n, const std::string& textSource) {
    return placeCopy(destination, noteindex::workFileName(n), textSource);
}

Claim placePicture(const std::string& destination, int n, const std::string& pictureSource) {
    return placeCopy(destination, noteindex::pictureFileName(n), pictureSource);
}

Claim placeCommand(const std::string& destination, int n, const NoteRow& row) {
    const std::string name(commandfile::kFileName);
    const std::string temp = temporaryName(destination, name);
    files::writeAll(temp, commandfile::format(static_cast<std::int16_t>(n), row), kSharedWrite);
    return place(temp, destination + name);
}

void withdraw(const std::string& destination, int n, bool picture) {
    if (picture) files::remove(destination + noteindex::pictureFileName(n));
    files::remove(destination + noteindex::workFileName(n));
}

Outcome sendOnce(const std::string& destination, int n, const OutgoingNote& note,
                 const std::function<bool(std::uint64_t pictureSize)>& pictureGoes) {
    if (placeText(destination, n, note.text) == Claim::Taken) return Outcome::NumberTaken;
    bool picture = false;
    try {
        if (!note.picture.empty()) {
            if (pictureGoes &&
                !pictureGoes(static_cast<std::uint64_t>(files::size(note.picture)))) {
                return Outcome::PictureSkipped;
            }
            if (placePicture(destination, n, note.picture) == Claim::Taken) {
                withdraw(destination, n, false);
                return Outcome::NumberTaken;
            }
            picture = true;
        }
        if (placeCommand(destination, n, note.row) == Claim::Taken) {
            withdraw(destination, n, picture);
            return Outcome::Pending;
        }
    } catch (const Error&) {
        try {
            withdraw(destination, n, picture);
        } catch (const Error&) {
            // What cannot be taken back stays; the error says why the send ended.
        }
        throw;
    }
    return Outcome::Sent;
}

}  // namespace zelpa::sending
