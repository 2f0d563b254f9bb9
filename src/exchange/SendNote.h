#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Error.h"
#include "store/NoteTable.h"

// Putting one note into another data directory, which its own program (and other
// senders) use at the same time. Every file is written under a temporary name and given
// its real name in one step, and only where that name is free: a receiver never reads a
// half-written file, and no sender ever replaces what another put there first.
//
// A note's number in the destination is claimed by its text file: "ZEL_" n ".TMP" is
// placed first (an empty one for a note without text), then the picture, then the
// command file, so that when the command file appears the note's files are complete.
namespace zelpa::sending {

// Whether the destination already holds note n's text or picture (or anything else
// under one of their names).
bool numberTaken(const std::string& destination, int n);
// Whether a command file waits in the destination for its desk to pick it up.
bool commandPending(const std::string& destination);
// Why nothing can be sent into the destination while its command file's name is taken
// by something other than a regular file (a directory, a FIFO, a link: the destination's
// desk never takes it away, so a send would wait for ever); empty when it can.
std::string commandNameProblem(const std::string& destination);

// A send that cannot be made: the message says why (code page 932).
class SendRefused : public Error {
public:
    using Error::Error;
};

enum class Claim {
    Placed,  // the file is in the destination under note n's name
    Taken,   // another file of that name came first: nothing was put there
};

// Puts a copy of `textSource` (empty: an empty text) as note n's text file.
Claim placeText(const std::string& destination, int n, const std::string& textSource);
// Puts a copy of `pictureSource` as note n's picture.
Claim placePicture(const std::string& destination, int n, const std::string& pictureSource);
// Puts the nine-line command file for note n and its row.
Claim placeCommand(const std::string& destination, int n, const NoteRow& row);
// Takes back note n's text, and its picture when this send placed one, from the
// destination (after a send that could not finish), so that the number is free again.
void withdraw(const std::string& destination, int n, bool picture);

// A note as the sender has it: its text and picture files (empty when it has none) and
// its row.
struct OutgoingNote {
    std::string text;
    std::string picture;
    NoteRow row;
};

enum class Outcome {
    Sent,            // text, picture and command file are in the destination
    PictureSkipped,  // the picture was not wanted: only the text went in
    NumberTaken,     // another sender came first with number n: nothing of this note stays
    Pending,         // a command file came first: nothing of this note stays; try again
                     // once the destination's desk has taken it
};

// One try at sending a note as number n: every file is written under a temporary name
// first (the picture when `pictureGoes`, given its size, agrees), then the text claims
// the number, the picture follows and the command file comes last. A file that cannot be
// written throws; what this try had put in is taken back first, and no temporary file
// stays. A command file name held by anything but a regular file throws SendRefused
// before anything is written.
Outcome sendOnce(const std::string& destination, int n, const OutgoingNote& note,
                 const std::function<bool(std::uint64_t pictureSize)>& pictureGoes);

}  // namespace zelpa::sending
