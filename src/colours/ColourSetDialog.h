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
class ColourSetDialog : public ui::Form {
public:
    ColourSetDialog(ui::Toolkit& toolkit, DeskCore& desk);

    static constexpr int kSets = 3;
    static constexpr int kColours = 4;

    ui::GroupBox colourGroup{this};
    ui::Shape sample1{&colourGroup}, sample2{&colourGroup}, sample3{&colourGroup},
        sample4{&colourGroup};
    ui::Edit colourText1{&colourGroup}, colourText2{&colourGroup}, colourText3{&colourGroup},
        colourText4{&colourGroup};
    ui::Button changeButton1{&colourGroup}, changeButton2{&colourGroup},
        changeButton3{&colourGroup}, changeButton4{&colourGroup};
    ui::TabSet colourSetTabs{&colourGroup};
    ui::Edit focusKeeper{this};     // takes the focus away from the four labels
    ui::Button okButton{this};      // OK
    ui::Button cancelButton{this};  // Cancel

    // The working copy of the twelve colours, filled anew at every opening.
    std::array<std::array<ui::Colour, kSets>, kColours> Colors{};
    int ShownSet = 0;
    // What the colour dialog starts with: the colour last chosen in it during this run.
    ui::Colour LastChosen = ui::colours::Black;

    ui::Colour& colour(int c, int set) {
        return Colors[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(set)];
    }

    void windowShow();
    void windowActivate();
    void colourSetTabsChange();
    void windowKeyDown(std::uint16_t& key, ui::Shift shift);
    // Colour c of the shown set through the colour dialog (the sample, the label and the
    // button of row c).
    void sample1MouseUp() { changeColour(1); }
    void sample2MouseUp() { changeColour(2); }
    void sample3MouseUp() { changeColour(3); }
    void sample4MouseUp() { changeColour(4); }
    void colourText1MouseDown();
    void okButtonClick();
    void cancelButtonClick();

    // Reads the twelve colours from the settings file. A text that is not a colour is
    // reported, naming its key and text, and that colour takes its key's default.
    void readColours();
    // Shows the shown set on the samples and their labels.
    void showSetColours();
    // Writes "Color Set" and the shown set's four colours.
    void writeColours();
    // The label text colour on colour c: white on a dark colour, black on a light one.
    static ui::Colour textColourOn(ui::Colour colour);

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
