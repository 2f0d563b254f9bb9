#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The note number the user typed: a whole decimal number of digits only, 1 to 100.
// Anything else (empty, a sign, a space, a letter, out of range) gives nothing.
std::optional<std::int16_t> noteNumberOf(std::string_view text);

// Asks for the number of the note to paste. It opens where it was last left (the desk's
// QuestionX, QuestionY) and ends with OK and CurrentNote = number - 1, so that the desk's
// paste operation starts at that number, or with Cancel and CurrentNote = 0; either way
// it writes its position back to the desk.
class NoteNumberDialog : public ui::Form {
public:
    NoteNumberDialog(ui::Toolkit& toolkit, DeskCore& desk);

    ui::Panel framePanel{this};
    ui::Label promptLabel1{&framePanel};
    ui::Label promptLabel2{&framePanel};
    ui::Bevel separatorBevel{&framePanel};
    ui::Label numberLabel{&framePanel};
    ui::Edit numberField{&framePanel};
    ui::Button okButton{this};
    ui::Button cancelButton{this};

    void windowShow();
    void okButtonClick();
    void cancelButtonClick();

private:
    // Hands CurrentNote and the dialog's position to the desk.
    void putDesk(std::int16_t currentNote);

    DeskCore& desk_;
};

}  // namespace zelpa
