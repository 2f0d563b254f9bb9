#pragma once

#include <functional>

#include "notes/DeskCommands.h"
#include "notes/NoteMenu.h"
#include "notes/NoteSizes.h"
#include "notes/NoteView.h"
#include "platform/ui/Form.h"
#include "store/NoteTable.h"

namespace zelpa {

// A note's size commands: the standard sizes S, M and L, the commands that give every
// pasted note this note's size, width or height and tile them, and this note's part of
// such a command when it comes from another note. The size menu shows which one ran.
class NoteSizing {
public:
    NoteSizing(ui::Form& window, DeskCommands& commands, NoteMenu& menu,
               const NoteControls& controls, NoteView& view, zelpa::NoteRow& row);

    // Connects the size menu's and the arrange menu's items; `makeCurrent` makes the note
    // the desk's current one, which an arrangement starts with: the keyboard comes back
    // to it after the tiling.
    void connectItems(std::function<void()> makeCurrent);

    // S, M or L.
    void standardSize(notesizes::SizeMark mark);
    // Every pasted note takes this note's size, width or height.
    void sameSize();
    void sameWidth();
    void sameHeight();
    // The arrangements: equalize, then tile from the first note of the order.
    void widthInColumns();  // the same width, in columns
    void heightInRows();    // the same height, in rows
    void sizeInColumns();   // the same size, in columns
    void sizeInRows();      // the same size, in rows
    // This note's part of a command over all pasted notes: fit to picture and the
    // template are released, the size is set and the command's item checked.
    void takeCommonSize(const notesizes::CommonSize& size);

private:
    ui::Form& window_;
    DeskCommands& commands_;
    NoteMenu& menu_;
    NoteControls c_;
    NoteView& view_;
    zelpa::NoteRow& NoteRow;
    std::function<void()> makeCurrent_;
};

}  // namespace zelpa
