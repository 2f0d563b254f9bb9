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
// desk's `fina` (1: end, 0: stay). Created once at start-up and shown modally by the
// desk's exit command.
class TBtnBottomDlg : public ui::Form {
public:
    TBtnBottomDlg(ui::Toolkit& toolkit, std::function<void(std::int16_t)> fina);

    ui::Image Image1{this};  // the program's icon; the program sets its picture
    ui::Label Label1{this};  // product name
    ui::Label Label2{this};  // version
    ui::Bevel Bevel1{this};
    ui::Label Label3{this};  // the two lines about saving
    ui::Label Label4{this};
    ui::Label Label5{this};  // the question
    ui::Button OKBtn{this};
    ui::Button CancelBtn{this};

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

private:
    std::function<void(std::int16_t)> fina_;
};

}  // namespace zelpa
