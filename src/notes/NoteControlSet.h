#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"

namespace zelpa {

// The controls of a note that its layout and its views arrange.
struct NoteControls {
    ui::Panel& notePanel;
    ui::Bevel& stripEdge;
    ui::Label& numberLabel;
    ui::Label& templateLabel;
    ui::Image& viewIndicator;
    ui::Image& pictureImage;
    ui::Memo& textArea;
    ui::Memo& templateColumn;
};

// A note window's controls, in the order they stack, with the properties they keep for
// the window's life: the fonts, the strip's fixed places, the hints, the names a screen
// reader says and the text areas' limits.
struct NoteControlSet {
    explicit NoteControlSet(ui::Form& window);

    NoteControls refs() {
        return {notePanel,     stripEdge,    numberLabel, templateLabel,
                viewIndicator, pictureImage, textArea,    templateColumn};
    }

    ui::Panel notePanel;
    ui::Bevel stripEdge{&notePanel};
    ui::Label numberLabel{&notePanel};    // the note number
    ui::Label templateLabel{&notePanel};  // the template number; a click cycles it
    ui::Image viewIndicator{&notePanel};  // the view indicator
    ui::Image pictureImage{&notePanel};   // the note's picture, shown in picture view only
    ui::Memo textArea{&notePanel};        // the note text
    ui::Memo templateColumn{&notePanel};  // the template column
};

}  // namespace zelpa
