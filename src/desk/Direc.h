#pragma once

#include <cstdint>
#include <string>

#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DirectoryChooser.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

class TForm2;

// The data-directory dialog: moves the program to another data directory while it runs.
// OK puts everything away into the old directory, stores the new one in the settings
// file and starts over on the new directory's note store, as at start-up. A directory
// that cannot hold a note store is refused first, with every note left as it was.
class TForm9 : public ui::Form {
public:
    TForm9(ui::Toolkit& toolkit, TForm2& desk);

    ui::Label Label1{this};
    // The drive list and the directory list, as one chooser.
    ui::DirectoryChooser DirectoryListBox1{this};
    ui::Panel Panel3{this};
    ui::Label Label4{&Panel3};  // the chosen directory
    ui::Button BitBtn1{this};   // OK
    ui::Button BitBtn2{this};   // Cancel

    // The desk state as the showing read it.
    std::int16_t IconX = 0, IconY = 0, CurrentNote = 0, NotesOnScreen = 0;
    std::int16_t QuestionX = 0, QuestionY = 0;
    std::string DataDir, ProgDir;

    void FormShow();
    void DirectoryListBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    TForm2& desk_;
};

}  // namespace zelpa
