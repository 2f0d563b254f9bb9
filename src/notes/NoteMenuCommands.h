#pragma once

#include "notes/DeskCommands.h"
#include "notes/NoteAutosave.h"
#include "notes/NoteControlSet.h"
#include "notes/NoteFiles.h"
#include "notes/NoteMenu.h"
#include "notes/NoteRowWriter.h"
#include "notes/NoteSettings.h"
#include "notes/NoteTemplateChoice.h"
#include "notes/NoteTemplates.h"
#include "notes/NoteView.h"
#include "platform/ui/Form.h"
#include "store/DeskCore.h"
#include "store/NoteTable.h"

namespace zelpa {

// The commands of a note's menu other than its sizes and templates: pasting further
// notes, peeling, clearing and discarding the note, copy and paste, sending, the editors
// and the screen-capture program, the colours and Japanese input. Each reaches the note
// only through the parts it names here: the window it may close or move, the note's
// files, its row and the way to the store, its settings copy and its view.
class NoteMenuCommands {
public:
    // The parts of the note the commands work on.
    struct Parts {
        ui::Form& window;
        DeskCore& desk;
        DeskCommands& commands;
        NoteMenu& menu;
        NoteControls controls;
        NoteView& view;
        NoteAutosave& autosave;
        NoteFiles& files;
        NoteRowWriter& rowWriter;
        NoteSettings& settings;
        const NoteTemplates& templates;
        NoteTemplateChoice& templateChoice;
        zelpa::NoteRow& row;
    };

    // Connects the menu's items and the picture's double click.
    explicit NoteMenuCommands(const Parts& parts);

    // The states the menu opens with.
    void menuPopup();
    void peel();
    // Clears the text, or in picture view the picture; either goes to the clipboard.
    void clear();
    // After the user agreed: the note's contents, template and row go and it closes.
    void discard();
    void copy();
    // A picture from the clipboard into a note without a template, else the text.
    void pasteText();
    void send();
    // Makes the note current and writes its files for a send; false when one could not
    // be written.
    bool prepareToSend();
    // The editor the view and the settings name, on the text or the picture.
    void startEditor();
    void startScreenCapture();
    // Colour c (1 to 4) of the current colour set.
    void chooseColour(int c);
    void switchIme();

private:
    // Closes the note; a close that could not save its files leaves it pasted.
    bool closeOrStayPasted();

    Parts p_;
};

}  // namespace zelpa
