/*
 * Carries out the commands that a key release in the note's text area stands for. The constructor
 * hooks the release, keyUp asks keyUpCommands for the matching commands, and a switch hands them
 * to the menu commands, the desk's commands, an external editor or the text area itself. Whether
 * the note shows its picture is read from its row at the moment of the key.
 */
#include "notes/NoteKeys.h"

#include <string>

#include "notes/ExternalPrograms.h"
#include "notes/KeyCommands.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

NoteKeys::NoteKeys(const Parts& parts) : p_(parts) {
    // The handler holds this object's address, so the object must neither move nor go while the
    // text area can still report keys. It passes the key on by value and so leaves the caller's
    // key unchanged.
    p_.controls.textArea.OnKeyUp = [this](std::uint16_t& key, ui::Shift s) { keyUp(key, s); };
}

void NoteKeys::keyUp(std::uint16_t key, ui::Shift shift) {
    ui::Toolkit& toolkit = p_.window.toolkit();
    SystemServices& system = toolkit.system();
    ui::Memo& textArea = p_.controls.textArea;
    const OptionValues& options = p_.settings.Options;
    auto insert = [&textArea](const std::string& text) {
        // Collapses the selection to its start, so that inserting replaces nothing: with 3
        // characters selected from position 5, the text goes in at 5 and the 3 stay.
        textArea.setSelection(textArea.selStart(), 0);
        textArea.replaceSelection(text);
    };
    for (const KeyCommand command : keyUpCommands(key, shift)) {
        switch (command) {
            case KeyCommand::ImageEditor2:
                p_.settings.refreshOptions(p_.desk);
                // In text view Shift+E is also how a capital letter is typed, so no editor starts
                // there.
                if (pictureView()) {
                    external::startEditor(toolkit, options.EditorName2, options.ImageEditor2, true,
                                          textArea.lines(), p_.controls.pictureImage.picture(),
                                          p_.settings.DataDir);
                }
                break;
            case KeyCommand::Editor2OrImageEditor3:
                p_.settings.refreshOptions(p_.desk);
                external::startEditor(toolkit, options.EditorName2, options.ImageEditor3,
                                      pictureView(), textArea.lines(),
                                      p_.controls.pictureImage.picture(), p_.settings.DataDir);
                break;
            case KeyCommand::Cut:
                if (pictureView()) {
                    system.beep(Beep::Asterisk);
                } else {
                    textArea.cutToClipboard();
                }
                break;
            case KeyCommand::PastePicture:
                if (toolkit.clipboard().hasPicture()) p_.menuCommands.pasteText();
                break;
            case KeyCommand::OpenMenu:
                p_.menu.popup(p_.window.left() + 10, p_.window.top() + 40);
                break;
            case KeyCommand::Quit:
                p_.commands.exitProgram();
                return;  // the note may be closed now
            case KeyCommand::PeelAll:
                p_.commands.peelAll();
                // Returns for the same reason as Quit: peeling may close this note, and the loop
                // must not touch it again.
                return;
            case KeyCommand::InsertDate:
                insert(dateInsertion(system.localTime()));
                break;
            case KeyCommand::InsertTime:
                insert(timeInsertion(system.localTime()));
                break;
            case KeyCommand::About:
                p_.commands.showAbout();
                break;
            case KeyCommand::Help:
                p_.commands.showHelp();
                break;
            case KeyCommand::AllSize:
                p_.commands.allSize(p_.window.width(), p_.window.height());
                break;
            case KeyCommand::Colour1:
                p_.menuCommands.chooseColour(1);
                break;
            case KeyCommand::Colour2:
                p_.menuCommands.chooseColour(2);
                break;
            case KeyCommand::Colour3:
                p_.menuCommands.chooseColour(3);
                break;
            case KeyCommand::Colour4:
                p_.menuCommands.chooseColour(4);
                break;
        }
    }
}

}  // namespace zelpa
