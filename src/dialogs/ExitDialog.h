#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

// The exit confirmation: asks whether the program should end and hands the answer to the
// desk's `confirmExit` (1: end, 0: stay). Created once at start-up and shown modally by the
// desk's exit command.
class ExitDialog : public ui::Form {
public:
    ExitDialog(ui::Toolkit& toolkit, std::function<void(std::int16_t)> confirmExit);

    ui::Image programIcon{this};   // the program's icon; the program sets its picture
    ui::Label productLabel{this};  // product name
    ui::Label versionLabel{this};  // version
    ui::Bevel separatorBevel{this};
    ui::Label savingLabel1{this};  // the two lines about saving
    ui::Label savingLabel2{this};
    ui::Label questionLabel{this};  // the question
    ui::Button okButton{this};
    ui::Button cancelButton{this};

    void windowShow();
    void okButtonClick();
    void cancelButtonClick();

private:
    std::function<void(std::int16_t)> confirmExit_;
};

}  // namespace zelpa
