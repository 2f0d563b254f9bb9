// The note window's key commands, run on a key's release in the text area.
#include "notes/Husen.h"

#include <string>

#include "notes/ExternalPrograms.h"
#include "notes/KeyCommands.h"

namespace zelpa {

// Turns one key release into a list of commands and runs them in list order. Image1Click hands the
// focus to Memo1, so these keys also work in picture view.
void TForm1::Memo1KeyUp(std::uint16_t key, ui::Shift shift) {
    SystemServices& system = toolkit().system();
    auto insert = [this](const std::string& text) {
        // Collapses the selection to its start, so the text is inserted there and selected text is
        // not overwritten.
        Memo1.setSelection(Memo1.selStart(), 0);
        Memo1.replaceSelection(text);
    };
    for (const KeyCommand command : keyUpCommands(key, shift)) {
        switch (command) {
            case KeyCommand::ImageEditor2:
                refreshSettings();
                // In text view this command does nothing, hence the fixed true below.
                if (pictureView()) {
                    external::EXEC_ED(toolkit(), Options.EditorName2, Options.ImageEditor2, true,
                                      Memo1.lines(), Image1.picture(), DataDir);
                }
                break;
            case KeyCommand::Editor2OrImageEditor3:
                refreshSettings();
                external::EXEC_ED(toolkit(), Options.EditorName2, Options.ImageEditor3,
                                  pictureView(), Memo1.lines(), Image1.picture(), DataDir);
                break;
            case KeyCommand::Cut:
                // The layout gives Memo1 zero width in picture view, so a cut there would remove
                // text the user cannot see.
                if (pictureView()) {
                    system.beep(Beep::Asterisk);
                } else {
                    Memo1.cutToClipboard();
                }
                break;
            case KeyCommand::PastePicture:
                // Without this test K4Click would fall through to its text paste and switch the
                // note to text view.
                if (toolkit().clipboard().hasPicture()) K4Click();
                break;
            case KeyCommand::OpenMenu:
                // Opens at a fixed offset from the note, not at the pointer as buttonUp does: a
                // note at 200, 100 gets its menu at 210, 140.
                PopupMenu1.popup(left() + 10, top() + 40);
                break;
            case KeyCommand::Quit:
                if (Commands) Commands->exitProgram();
                return;  // the note may be closed now
            case KeyCommand::PeelAll:
                if (Commands) Commands->peelAll();
                return;
            case KeyCommand::InsertDate:
                insert(dateInsertion(system.localTime()));
                break;
            case KeyCommand::InsertTime:
                insert(timeInsertion(system.localTime()));
                break;
            case KeyCommand::About:
                if (Commands) Commands->showAbout();
                break;
            case KeyCommand::Help:
                if (Commands) Commands->showHelp();
                break;
            case KeyCommand::AllSize:
                if (Commands) Commands->allSize(width(), height());
                break;
            case KeyCommand::Colour1:
                // Numbers run from 1 to 4; chooseColour subtracts one to index its arrays, so 1
                // takes SetColor1.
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
