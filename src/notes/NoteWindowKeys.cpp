// The note window's key commands, run on a key's release in the text area.
#include "notes/NoteWindow.h"

#include <string>

#include "notes/ExternalPrograms.h"
#include "notes/KeyCommands.h"

namespace zelpa {

// Runs each command the key stands for, in the order keyUpCommands gives them. A command that may
// close the note must leave the loop at once, since later ones would use its controls.
void NoteWindow::textAreaKeyUp(std::uint16_t key, ui::Shift shift) {
    SystemServices& system = toolkit().system();
    // Collapsing the selection to its start makes the replacement a pure insertion: with
    // characters 3 to 8 selected, the text goes in at 3 and the selected ones stay.
    auto insert = [this](const std::string& text) {
        textArea.setSelection(textArea.selStart(), 0);
        textArea.replaceSelection(text);
    };
    for (const KeyCommand command : keyUpCommands(key, shift)) {
        switch (command) {
            case KeyCommand::ImageEditor2:
                refreshSettings();
                // In text view the key starts nothing; hence the fixed true below.
                if (pictureView()) {
                    external::startEditor(toolkit(), Options.EditorName2, Options.ImageEditor2,
                                          true, textArea.lines(), pictureImage.picture(), DataDir);
                }
                break;
            case KeyCommand::Editor2OrImageEditor3:
                refreshSettings();
                external::startEditor(toolkit(), Options.EditorName2, Options.ImageEditor3,
                                      pictureView(), textArea.lines(), pictureImage.picture(),
                                      DataDir);
                break;
            case KeyCommand::Cut:
                // Keys reach the text area in picture view too, where a cut would take text
                // instead of the picture shown.
                if (pictureView()) {
                    system.beep(Beep::Asterisk);
                } else {
                    textArea.cutToClipboard();
                }
                break;
            case KeyCommand::PastePicture:
                // Without a picture on the clipboard nothing is pasted here, so this command never
                // pastes plain text a second way.
                if (toolkit().clipboard().hasPicture()) pasteTextItemClick();
                break;
            case KeyCommand::OpenMenu:
                // A key brings no mouse position, so the menu opens at a fixed offset: for a note
                // at (200, 100), at (210, 140).
                menu_.noteMenu.popup(left() + 10, top() + 40);
                break;
            case KeyCommand::Quit:
                commands_.exitProgram();
                return;  // the note may be closed now
            case KeyCommand::PeelAll:
                commands_.peelAll();
                // As after Quit, no member is touched once the notes have been peeled.
                return;
            case KeyCommand::InsertDate:
                insert(dateInsertion(system.localTime()));
                break;
            case KeyCommand::InsertTime:
                insert(timeInsertion(system.localTime()));
                break;
            case KeyCommand::About:
                commands_.showAbout();
                break;
            case KeyCommand::Help:
                commands_.showHelp();
                break;
            case KeyCommand::AllSize:
                commands_.allSize(width(), height());
                break;
            case KeyCommand::Colour1:
                // Colours count from 1: chooseColour subtracts one for its array index, and also
                // stores the row.
                chooseColour(1);
                break;
            case KeyCommand::Colour2:
                chooseColour(2);
                break;
            case KeyCommand::Colour3:
                chooseColour(3);
                break;
            case KeyCommand::Colour4:
                chooseColour(4);
                break;
        }
    }
}

}  // namespace zelpa
