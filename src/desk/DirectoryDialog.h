#pragma once

#include <cstdint>
#include <string>

#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DirectoryChooser.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

class DeskForDialogs;

// The data-directory dialog: moves the program to another data directory while it runs.
// OK puts everything away into the old directory, stores the new one in the settings
// file and starts over on the new directory's note store, as at start-up. A directory
// that cannot hold a note store is refused first, with every note left as it was.
class DirectoryDialog : public ui::Form {
public:
    DirectoryDialog(ui::Toolkit& toolkit, DeskForDialogs& desk);

    ui::Label directoryLabel{this};
    // The drive list and the directory list, as one chooser.
    ui::DirectoryChooser directoryChooser{this};
    ui::Panel chosenPanel{this};
    ui::Label chosenLabel{&chosenPanel};  // the chosen directory
    ui::Button okButton{this};            // OK
    ui::Button cancelButton{this};        // Cancel

    // The desk state as the showing read it.
    std::int16_t IconX = 0, IconY = 0, CurrentNote = 0, NotesOnScreen = 0;
    std::int16_t QuestionX = 0, QuestionY = 0;
    std::string DataDir, ProgDir;

    void windowShow();
    void directoryChooserChange();
    void okButtonClick();
    void cancelButtonClick();

private:
    DeskForDialogs& desk_;
};

}  // namespace zelpa
