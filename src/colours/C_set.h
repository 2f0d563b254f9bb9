#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TabSet.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The colour-set dialog: the three sets of four note colours, each changeable through
// the colour dialog, one of them made the current set. Created once at start-up and
// shown modally from the desk menu; OK hands the shown set to the desk and writes it and
// "Color Set" to the settings file, Cancel and the close box store nothing.
class TForm3 : public ui::Form {
public:
    TForm3(ui::Toolkit& toolkit, DeskCore& desk);

    static constexpr int kSets = 3;
    static constexpr int kColours = 4;

    ui::GroupBox GroupBox1{this};
    ui::Shape Shape1{&GroupBox1}, Shape2{&GroupBox1}, Shape3{&GroupBox1}, Shape4{&GroupBox1};
    ui::Edit Edit1{&GroupBox1}, Edit2{&GroupBox1}, Edit3{&GroupBox1}, Edit4{&GroupBox1};
    ui::Button Button1{&GroupBox1}, Button2{&GroupBox1}, Button3{&GroupBox1}, Button4{&GroupBox1};
    ui::TabSet TabSet1{&GroupBox1};
    ui::Edit Edit5{this};      // takes the focus away from the four labels
    ui::Button BitBtn1{this};  // OK
    ui::Button BitBtn2{this};  // Cancel

    // The working copy of the twelve colours, filled anew at every opening.
    std::array<std::array<ui::Colour, kSets>, kColours> Colors{};
    int ShownSet = 0;
    // What the colour dialog starts with: the colour last chosen in it during this run.
    ui::Colour LastChosen = ui::colours::Black;

    ui::Colour& colour(int c, int set) {
        return Colors[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(set)];
    }

    void FormShow();
    void FormActivate();
    void TabSet1Change();
    void FormKeyDown(std::uint16_t& key, ui::Shift shift);
    // Colour c of the shown set through the colour dialog (the sample, the label and the
    // button of row c).
    void Shape1MouseUp() { changeColour(1); }
    void Shape2MouseUp() { changeColour(2); }
    void Shape3MouseUp() { changeColour(3); }
    void Shape4MouseUp() { changeColour(4); }
    void Edit1MouseDown();
    void BitBtn1Click();
    void BitBtn2Click();

    // Reads the twelve colours from the settings file. A text that is not a colour is
    // reported, naming its key and text, and that colour takes its key's default.
    void GET_INI();
    // Shows the shown set on the samples and their labels.
    void SET_COL();
    // Writes "Color Set" and the shown set's four colours.
    void SET_INI();
    // The label text colour on colour c: white on a dark colour, black on a light one.
    static ui::Colour TXT_COL(ui::Colour colour);

    ui::Shape& shape(int c);
    ui::Edit& label(int c);
    ui::Button& button(int c);

private:
    void changeColour(int c);
    void showSet(int set);

    DeskCore& desk_;
    // Set while the dialog is hidden for the colour dialog: showing it again is no new
    // opening.
    bool recolouring_ = false;
};

}  // namespace zelpa
