#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/DeskCore.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

// The note number the user typed: a whole decimal number of digits only, 1 to 100.
// Anything else (empty, a sign, a space, a letter, out of range) gives nothing.
std::optional<std::int16_t> noteNumberOf(std::string_view text);

// Asks for the number of the note to paste. It opens where it was last left (the desk's
// QuestionX, QuestionY) and ends with OK and CurrentNote = number - 1, so that the desk's
// paste operation starts at that number, or with Cancel and CurrentNote = 0; either way
// it writes its position back to the desk.
class TBtnBottomDlg1 : public ui::Form {
public:
    TBtnBottomDlg1(ui::Toolkit& toolkit, DeskCore& desk);

    ui::Panel Panel1{this};
    ui::Label Label1{&Panel1};
    ui::Label Label2{&Panel1};
    ui::Bevel Bevel1{&Panel1};
    ui::Label Label3{&Panel1};
    ui::Edit Edit1{&Panel1};
    ui::Button OKBtn{this};
    ui::Button CancelBtn{this};

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

private:
    // Hands CurrentNote and the dialog's position to the desk.
    void putDesk(std::int16_t currentNote);

    DeskCore& desk_;
};

}  // namespace zelpa
