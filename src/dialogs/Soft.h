#pragma once

#include <string>

#include "store/DeskCore.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

// The external-software settings: the two text editors, the three image editors and the
// screen-capture program the notes start. It edits the desk's block of font, program and
// template settings (GET_OPT when it becomes active, PUT_OPT on OK); Cancel writes
// nothing. Created once at start-up and shown modally from the desk menu.
class TForm5 : public ui::Form {
public:
    TForm5(ui::Toolkit& toolkit, DeskCore& desk);

    // The three groups; a panel with the group's caption stands in for a group box.
    ui::GroupBox GroupBox1{this};  // text editors
    ui::GroupBox GroupBox2{this};  // image editors
    ui::GroupBox GroupBox3{this};  // screen capture
    ui::Label Label1{&GroupBox1};
    ui::Label Label2{&GroupBox1};
    ui::Label Label4{&GroupBox2};
    ui::Label Label5{&GroupBox2};
    ui::Label Label6{&GroupBox2};
    ui::Label Label7{&GroupBox3};
    ui::Edit Edit1{&GroupBox1};  // "Editor Name"
    ui::Edit Edit2{&GroupBox1};  // "Editor Name 2"
    ui::Edit Edit4{&GroupBox2};  // "Image Editor"
    ui::Edit Edit5{&GroupBox2};  // "Image Editor 2"
    ui::Edit Edit6{&GroupBox2};  // "Image Editor 3"
    ui::Edit Edit7{&GroupBox3};  // "Screen Capture"
    ui::Button Button1{&GroupBox1};
    ui::Button Button2{&GroupBox1};
    ui::Button Button4{&GroupBox2};
    ui::Button Button5{&GroupBox2};
    ui::Button Button6{&GroupBox2};
    ui::Button Button7{&GroupBox3};
    ui::Button BitBtn1{this};  // OK
    ui::Button BitBtn2{this};  // Cancel

    // The dialog's copy of the desk's block, as read at the last activation.
    OptionValues Options;

    void FormShow();
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // The browse dialogs' filter.
    static std::string browseFilter();

private:
    // Asks for a program, starting where `storedPath` is; a chosen one replaces the
    // field's text.
    void browse(const char* titleUtf8, const std::string& storedPath, ui::Edit& field);

    DeskCore& desk_;
};

}  // namespace zelpa
