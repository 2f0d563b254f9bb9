#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "notes/NoteWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"
#include "templates/TemplateFile.h"

namespace zelpa {

// The desk's side of a paste, which the pasting tells when it ends.
class PastingDesk {
public:
    virtual ~PastingDesk() = default;
    // The paste has done its part of the desk (a drag the double click began is over),
    // whether or not a note came of it; before the note shows.
    virtual void pasteEnds() = 0;
    // A note is on the screen.
    virtual void notePasted() = 0;
};

// The paste operation: a note window for the next free note, placed, painted and filled
// from the note's files, and the windows of the notes pasted so far. Every way of pasting
// (the menu, a double click, by number, the resume step, a note received) comes through
// `paste`.
class NotePasting {
public:
    // `desk` is the desk's form (a new note stays off it) and `noteFont` holds the notes'
    // font; `commands` is what the notes run on the desk.
    NotePasting(ui::Toolkit& toolkit, DeskCore& core, const TemplateTable& templates,
                const ui::Form& desk, const ui::Label& noteFont, DeskCommands& commands,
                PastingDesk& pastingDesk);
    ~NotePasting();
    NotePasting(const NotePasting&) = delete;
    NotePasting& operator=(const NotePasting&) = delete;

    // Pastes the first free note after `after`; the note pasted, or nullptr when the range
    // message or the stop beep said why none is.
    NoteWindow* paste(int after);

    // The window of note n while it is pasted (nullptr otherwise).
    NoteWindow* pastedNote(int n);
    // The window of each note's latest paste, kept after it closes.
    std::array<NoteWindow*, kNoteRows>& windows() { return windows_; }
    const NoteIcons& icons() const { return icons_; }

    // Whether note n is pasted and holds neither text nor picture.
    bool pastedAndEmpty(int n);
    // Takes the pasted, empty note n off the screen without writing anything for it, so
    // that a note pasted as n next takes its place and its files.
    void withdrawEmpty(int n);

    // The notes' font, from the desk's holder, on one pasted note.
    void giveNoteFont(NoteWindow& note);
    // Gives every pasted note with a template the template's size, column and colour.
    void reapplyTemplates();

private:
    NoteRow& row(int n) { return core_.NoteTable[static_cast<std::size_t>(n)]; }
    void setCurrentNote(int n);
    void fillTemplateColumn(NoteWindow& note, int templateNumber);
    void loadNoteText(NoteWindow& note, int n);
    void loadNotePicture(NoteWindow& note, int n);
    void offerToDeleteUnreadable(const std::string& path, const std::string& question);

    ui::Toolkit& toolkit_;
    DeskCore& core_;
    const TemplateTable& templates_;
    const ui::Form& desk_;
    const ui::Label& noteFont_;
    DeskCommands& commands_;
    PastingDesk& pastingDesk_;
    NoteIcons icons_;
    std::array<NoteWindow*, kNoteRows> windows_{};
    std::vector<std::unique_ptr<NoteWindow>> notes_;
};

}  // namespace zelpa
