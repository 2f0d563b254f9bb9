#pragma once

#include <memory>

#include "desk/NotePasting.h"
#include "platform/system/DirectoryWatch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The receiver of notes sent into the data directory: the desk's one-second poll and the
// data directory's watch, started and stopped as one. The shutdown, the data-directory
// change and the data transfer stop it while they put the store away or replace it, so
// that no note sent meanwhile is pasted into a desk that is being emptied; a command file
// that arrives then waits in the directory until the receiver runs again.
//
// A sent note keeps the place, size and colour it was sent with wherever it lands, and
// its text stays with its number: it lands as its own number when that note is free, or
// on the screen but empty (the empty note gives way); when that note on the screen holds
// something, it lands as the next free number, with that number's own text.
class SentNoteReceiver {
public:
    // `desk` owns the poll, whose OnTimer the desk sets to its tick handler.
    SentNoteReceiver(ui::Toolkit& toolkit, DeskCore& core, ui::Form& desk, NotePasting& pasting);
    ~SentNoteReceiver();
    SentNoteReceiver(const SentNoteReceiver&) = delete;
    SentNoteReceiver& operator=(const SentNoteReceiver&) = delete;

    void start();
    void stop();
    bool running() const { return running_; }
    // The one-second timer: the desk's tick handler runs on it, and a dialog that stopped
    // it sets it going again.
    ui::Timer& poll() { return poll_; }

    // The receiver's part of a tick: clears dead writers' temporary files now and then
    // and takes a sent note. False when the rest of the tick is to be skipped.
    bool tick();
    // The data directory's watch follows the data directory.
    void followDataDirectory();

private:
    // `watched`: the data directory's watch saw a change; only a complete command file is
    // taken then, anything else waits for the timer.
    void receiveSentNote(bool& skipRest, bool watched = false);
    // Puts the sent row where the note will land.
    void placeSentRow(int n, NoteRow sent);

    ui::Toolkit& toolkit_;
    DeskCore& core_;
    NotePasting& pasting_;
    ui::Timer poll_;
    bool running_ = false;
    bool receiving_ = false;
    // A command file that stayed incomplete for this many ticks is taken as damaged.
    int incompleteTicks_ = 0;
    // Something other than a regular file at the command file's name has been reported;
    // said again only after the name was free or a file again.
    bool commandNameReported_ = false;
    // Ticks since the data directory was last cleared of dead writers' temporary files.
    int cleanupTicks_ = 0;
    // Tells of a command file at once where the timer would see it within a second.
    std::unique_ptr<DirectoryWatch> dataDirWatch_;
};

}  // namespace zelpa
