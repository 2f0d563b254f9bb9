#include "desk/ScriptCommands.h"

#include <array>
#include <string_view>

#include "desk/DeskWindow.h"
#include "exchange/SendDialog.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/text/Paths.h"
#include "store/NoteIndex.h"

namespace zelpa {
namespace {

using Kind = ScriptError::Kind;

// The first line of a text area's text, as long as a file line may be.
std::string firstLineOf(std::string_view text) {
    return std::string(cp932::cutBytes(text.substr(0, text.find("\r\n")), cp932::kTextLimit));
}

// A form brought to the front with the keyboard; one that is the active form already is
// only brought forward, without running its activation again.
void raise(ui::Form& form) {
    if (form.active()) {
        form.toolkit().activating(form);
    } else {
        form.activate();
    }
}

// Which notes were pasted before a paste, to tell the note it pasted.
class PastedBefore {
public:
    explicit PastedBefore(DeskWindow& desk) : desk_(desk) {
        for (int n = kFirstNote; n <= kLastNote; ++n) at(n) = desk.pastedNote(n) != nullptr;
    }
    // The note the paste put on the screen (the desk's current note once it has pasted).
    int newlyPasted(int firstAsked) const {
        const int n = desk_.core().desk.CurrentNote;
        if (n >= kFirstNote && n <= kLastNote && !was(n) && desk_.pastedNote(n)) return n;
        throw ScriptError(Kind::NoFreeNote,
                          jp("付箋 ") + std::to_string(firstAsked) +
                              jp(" 番から 100 番までに、貼っていない付箋がありません。"));
    }

private:
    bool& at(int n) { return pasted_[static_cast<std::size_t>(n)]; }
    bool was(int n) const { return pasted_[static_cast<std::size_t>(n)]; }
    DeskWindow& desk_;
    std::array<bool, kNoteRows> pasted_{};
};

}  // namespace

// One call at a time: a call whose question is open lets events run, and another call
// then waits its turn as a second menu command cannot be given while a question is open.
class ScriptCommands::Call {
public:
    explicit Call(ScriptCommands& commands) : commands_(commands) {
        if (commands.calling_) throw busy();
        // Once the desk has closed, everything is put away: nothing may change any more.
        if (!commands.desk_.visible()) {
            throw ScriptError(Kind::NotDone, jp("Zelpa は終了しました。"));
        }
        commands.calling_ = true;
    }
    ~Call() { commands_.calling_ = false; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    ScriptCommands& commands_;
};

ScriptError ScriptCommands::busy() {
    return {Kind::Busy, jp("別の操作が応答を待っています。終わってから実行して下さい。")};
}

ScriptCommands::ScriptCommands(DeskWindow& desk, SendDialog& sendDialog)
    : desk_(desk), sendDialog_(sendDialog) {}

void ScriptCommands::checkNumber(int number) const {
    if (number < kFirstNote || number > kLastNote) {
        throw ScriptError(Kind::InvalidNumber,
                          jp("付箋番号は 1～100 の範囲でなければいけません。"));
    }
}

int ScriptCommands::pasteNew() {
    const Call call(*this);
    const PastedBefore before(desk_);
    desk_.pasteNew();
    return before.newlyPasted(kFirstNote);
}

int ScriptCommands::pasteByNumber(int number) {
    checkNumber(number);
    const Call call(*this);
    return pasteFrom(number - 1, number);
}

// As the note-number dialog's OK hands the number over: the note before it is current.
int ScriptCommands::pasteFrom(int current, int firstAsked) {
    const PastedBefore before(desk_);
    desk_.core().desk.CurrentNote = numbers::clamp16(current);
    desk_.paste(current);
    return before.newlyPasted(firstAsked);
}

void ScriptCommands::showNote(int number) {
    checkNumber(number);
    const Call call(*this);
    if (NoteWindow* note = desk_.pastedNote(number)) {
        raise(*note);
        return;
    }
    // A free note pasted by its number is that note, shown with the keyboard.
    pasteFrom(number - 1, number);
}

void ScriptCommands::showDesk() {
    if (desk_.visible()) raise(desk_);
}

void ScriptCommands::peelAll() {
    const Call call(*this);
    desk_.peelAll();
}

std::vector<NoteListing> ScriptCommands::listNotes() {
    std::vector<NoteListing> notes;
    const std::string& dir = desk_.core().desk.DataDir;
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        NoteListing line{n, false, {}};
        if (const NoteWindow* note = desk_.pastedNote(n)) {
            line.pasted = true;
            line.firstLine = firstLineOf(note->text());
            notes.push_back(std::move(line));
            continue;
        }
        // A note put away keeps its text in its work file while the program runs.
        const std::string text = dir + noteindex::workFileName(n);
        if (files::exists(text)) {
            try {
                files::TextReader in(text);
                if (!in.atEnd()) line.firstLine = in.readLine();
            } catch (const Error&) {
                // Listed all the same: the note holds something, whatever cannot be read.
            }
        } else if (!files::exists(dir + noteindex::pictureFileName(n))) {
            continue;
        }
        notes.push_back(std::move(line));
    }
    return notes;
}

int ScriptCommands::sendNote(int number, const std::string& destination) {
    checkNumber(number);
    // A relative name would be taken from this program's working directory, not the caller's.
    if (destination.empty() || destination.front() != '/') {
        throw ScriptError(Kind::InvalidDirectory, jp("送信先のﾃﾞｨﾚｸﾄﾘをﾌﾙﾊﾟｽで指定して下さい。"));
    }
    const std::string dir = paths::withTrailingSlash(destination);
    if (!files::directoryExists(dir)) {
        throw ScriptError(Kind::InvalidDirectory,
                          jp("送信先のﾃﾞｨﾚｸﾄﾘ ") + dir + jp(" がありません。"));
    }
    const Call call(*this);
    NoteWindow* note = desk_.pastedNote(number);
    if (!note) {
        throw ScriptError(Kind::NotPasted,
                          jp("付箋 ") + std::to_string(number) + jp(" 番は貼られていません。"));
    }
    const std::string notSent =
        jp("付箋 ") + std::to_string(number) + jp(" 番は送信していません。");
    if (!note->prepareToSend()) throw ScriptError(Kind::NotDone, notSent);
    const SendDialog::Result result =
        sendDialog_.sendWithoutDialog(static_cast<std::int16_t>(number), dir);
    if (!result.sent) {
        throw ScriptError(Kind::NotDone, result.why.empty() ? notSent : result.why);
    }
    return result.sentAs;
}

void ScriptCommands::quit() {
    const Call call(*this);
    desk_.exitProgram();
    // The desk stays when the user did not confirm, or a note or the store could not be
    // saved (which has been said).
    if (desk_.visible()) throw ScriptError(Kind::NotDone, jp("終了していません。"));
}

std::string ScriptCommands::dataDirectory() const {
    return desk_.core().desk.DataDir;
}

}  // namespace zelpa
