#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace zelpa {

class DeskWindow;
class SendDialog;

// A scripting call that could not do what it was asked. The kind names the error a
// caller gets (the bus adapter turns it into an error name), the message says why (code
// page 932), as far as the program has not shown it already.
class ScriptError : public Error {
public:
    enum class Kind {
        InvalidNumber,     // a note number outside 1 to 100
        InvalidDirectory,  // a destination that is not an existing directory named in full
        NoFreeNote,        // no note from the given number up is free to paste
        NotPasted,         // the command needs the note on the screen
        Busy,              // another call still waits for an answer the user has to give
        NotDone,           // the user cancelled a question, or the program said why it stopped
    };
    ScriptError(Kind kind, std::string messageCp932)
        : Error(std::move(messageCp932)), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// One line of the list of notes: every note that is pasted or holds a text or a picture.
struct NoteListing {
    int number = 0;
    bool pasted = false;
    std::string firstLine;  // code page 932, at most one file line (255 bytes)
    bool operator==(const NoteListing&) const = default;
};

// The desk's commands for other programs (keyboard shortcuts, panels, scripts): each call
// runs the desk's own operation for the same command of the menus, with the same
// messages and questions, and says what came of it; what it cannot do is thrown as a
// ScriptError. A call made while another one waits for the user's answer is refused.
class ScriptCommands {
public:
    ScriptCommands(DeskWindow& desk, SendDialog& sendDialog);
    ScriptCommands(const ScriptCommands&) = delete;
    ScriptCommands& operator=(const ScriptCommands&) = delete;

    // Pastes the lowest free note (the desk menu's 付箋を貼る); its number.
    int pasteNew();
    // Pastes note `number`, or the next free one above it when it is pasted, as the
    // note-number dialog's OK does; the number pasted.
    int pasteByNumber(int number);
    // Raises note `number` and gives it the keyboard; a note not pasted is pasted first.
    void showNote(int number);
    // Raises the desk window.
    void showDesk();
    // Peels every note (全ての付箋を剥がす).
    void peelAll();
    // Every note pasted or holding a text or a picture, by number.
    std::vector<NoteListing> listNotes();
    // Sends pasted note `number` into the data directory `destination` (code page 932, a
    // full path) as the send dialog does for one chosen directory; the number the note
    // went in under there.
    int sendNote(int number, const std::string& destination);
    // The desk menu's 終了: the exit confirmation, then everything is saved and the
    // program ends. Returns once the desk has closed.
    void quit();
    // The data directory in use (code page 932, ending with "/").
    std::string dataDirectory() const;

    // The refusal of a call made while another one waits for the user.
    static ScriptError busy();

private:
    class Call;
    void checkNumber(int number) const;
    int pasteFrom(int current, int firstAsked);

    DeskWindow& desk_;
    SendDialog& sendDialog_;
    bool calling_ = false;
};

}  // namespace zelpa
