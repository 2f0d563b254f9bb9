// Receiving notes sent into the data directory.
#include "desk/SentNoteReceiver.h"

#include <string>

#include "desk/DeskRules.h"
#include "exchange/CommandFile.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/StaleTemporaries.h"
#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

constexpr int kIncompleteTickLimit = 5;
// How often the data directory is cleared of the temporary files that writers which
// died (a sender killed mid-send, a transfer cut short) left there: once a minute.
constexpr int kCleanupTicks = 60;

}  // namespace

SentNoteReceiver::SentNoteReceiver(ui::Toolkit& toolkit, DeskCore& core, ui::Form& desk,
                                   NotePasting& pasting)
    : toolkit_(toolkit), core_(core), pasting_(pasting), poll_(desk) {}

SentNoteReceiver::~SentNoteReceiver() = default;

void SentNoteReceiver::stop() {
    running_ = false;
    poll_.setInterval(0);
    poll_.setEnabled(false);
    if (dataDirWatch_) dataDirWatch_->watch({});
}

void SentNoteReceiver::start() {
    running_ = true;
    poll_.setInterval(deskrules::kTimerInterval);
    poll_.setEnabled(true);
    if (dataDirWatch_) followDataDirectory();
}

bool SentNoteReceiver::tick() {
    // A dialog that set the timer going again has not started the receiver.
    if (!running_) return true;
    followDataDirectory();
    if (++cleanupTicks_ >= kCleanupTicks) {
        cleanupTicks_ = 0;
        files::removeStaleTemporaryFiles(core_.desk.DataDir);
    }
    bool skipRest = false;
    receiveSentNote(skipRest);
    return !skipRest;
}

void SentNoteReceiver::followDataDirectory() {
    if (!running_) return;
    if (!dataDirWatch_) {
        dataDirWatch_ = toolkit_.system().directoryWatch();
        if (!dataDirWatch_) return;
        dataDirWatch_->OnChange = [this] {
            // A change reported late, after the receiver stopped, waits for its start.
            if (!running_) return;
            bool skipRest = false;
            receiveSentNote(skipRest, /*watched=*/true);
        };
    }
    dataDirWatch_->watch(core_.desk.DataDir);
}

// A sent note: the command file is read whole and deleted before the note is pasted, so
// that a question the paste asks (the timer ticks on under it) never sees it again. A
// file still being written is left for the next ticks, but not for ever.
void SentNoteReceiver::receiveSentNote(bool& skipRest, bool watched) {
    if (receiving_) return;
    const std::string path = core_.desk.DataDir + std::string(commandfile::kFileName);
    const files::FileKind kind = files::kindOf(path);
    if (kind != files::FileKind::Regular) {
        if (!watched) incompleteTicks_ = 0;
        if (kind == files::FileKind::Missing) {
            commandNameReported_ = false;
            return;
        }
        // A directory, a FIFO or a link at the name is never read and never taken away
        // (it is not this program's): no note can arrive until it is gone, which the
        // user is told once.
        if (!commandNameReported_) {
            commandNameReported_ = true;
            toolkit_.system().reportError(files::notRegularFileText(path, kind) + "\r\n" +
                                          jp("これを取り除くまで、送られた付箋は受信できません。"));
        }
        return;
    }
    commandNameReported_ = false;
    struct Receiving {
        bool& flag;
        explicit Receiving(bool& f) : flag(f) { flag = true; }
        ~Receiving() { flag = false; }
    } receiving{receiving_};

    SystemServices& system = toolkit_.system();
    // Never through a link, never blocking on a FIFO, never more than a command file holds.
    commandfile::Parsed parsed = commandfile::readFile(path);
    // A file still being written, or one that will not read, is the timer's to judge.
    if (watched && parsed.status != commandfile::Status::Ready) return;
    if (parsed.status == commandfile::Status::Damaged &&
        parsed.problem.find(path) == std::string::npos) {
        parsed.problem = jp("ファイル ") + path + ": " + parsed.problem;
    }
    if (parsed.status == commandfile::Status::Incomplete) {
        if (++incompleteTicks_ <= kIncompleteTickLimit) return;
        parsed.status = commandfile::Status::Damaged;
        parsed.problem = jp("ファイル ") + path + jp(" が途中で終わっています");
    }
    incompleteTicks_ = 0;
    try {
        files::remove(path);
    } catch (const Error& e) {
        // A file that cannot go would be taken again at every tick.
        system.reportError(e.message());
        skipRest = true;
        return;
    }
    if (parsed.status == commandfile::Status::Damaged) {
        system.reportError(parsed.problem);
        skipRest = true;
        return;
    }
    const int n = parsed.sent.note;
    if (n >= kFirstNote && n <= kLastNote) placeSentRow(n, parsed.sent.row);
    system.beep(Beep::Exclamation);
    pasting_.paste(n - 1);
}

// The sent row brings every stored column; whether a note is on the screen stays this
// desk's. The sender has put the note's files under n: an empty note n on the screen
// gives way to it, so that the sent text shows where it was sent; a note n that holds
// something keeps its row and its files, and the sent place and colour go with the note
// pasted in its stead.
void SentNoteReceiver::placeSentRow(int n, NoteRow sent) {
    // A sender's size is taken only as far as the monitors reach.
    limitNoteSize(sent, toolkit_.system().desktopExtent());
    int lands = n;
    if (pasting_.pastedNote(n)) {
        if (pasting_.pastedAndEmpty(n)) {
            pasting_.withdrawEmpty(n);
        } else {
            const deskrules::NextNoteResult next = deskrules::nextFreeNote(n - 1, [this](int i) {
                return core_.NoteTable[static_cast<std::size_t>(i)].NotePasted == 1;
            });
            if (next.kind != deskrules::NextNote::Found) return;
            lands = next.note;
        }
    }
    NoteRow& r = core_.NoteTable[static_cast<std::size_t>(lands)];
    const std::int16_t pasted = r.NotePasted;
    r = sent;
    r.NotePasted = pasted;
}

}  // namespace zelpa
